#pragma once
// Every class-wide reference (GameManager::Instance, ...) cleared when a test's fixture is made
// and again when it goes, so no test sees another's components. Make it the fixture's first
// member, before the harness.
#include "platform/class_ref.h"

namespace pp::test {

struct FreshClassRefs {
    FreshClassRefs() { clearClassRefs(); }
    ~FreshClassRefs() { clearClassRefs(); }
    FreshClassRefs(const FreshClassRefs&) = delete;
    FreshClassRefs& operator=(const FreshClassRefs&) = delete;
};

} // namespace pp::test
