#pragma once
// The shop's order dialogue as a player goes through it, for scenario tests that need the case
// choice: the customer walks in and orders (14.5 s), OK, "Tap to start" 5.6 s later, and the case
// choice 4 s after that. Accepting is a pause point: where ads run, the interstitial that follows
// the break is closed.
#include "platform/headless/harness.h"

#include <gtest/gtest.h>

namespace pp::test {

inline void acceptTheOrder(Harness& h) {
    h.seconds(14.5);
    ASSERT_TRUE(h.tap("Canvas/CustomerScene/pouchObjects/OK")) << h.lastError();
    h.seconds(5.6);
    ASSERT_TRUE(h.tap("RewardBtn")) << h.lastError();
    h.seconds(6.2);
    if (Object* close = h.find("AdScreen/Card/Close"); close && close->shownInHierarchy()) {
        ASSERT_TRUE(h.tap("AdScreen/Card/Close"));
    }
    h.seconds(1.3);
    ASSERT_TRUE(h.find("CaseSelection")->shownInHierarchy());
}

} // namespace pp::test
