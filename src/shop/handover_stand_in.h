#pragma once
// The shop's hand-over screen until customers pay (CustomerOrder): shown 9.5 s after Done, it puts
// the decorated case on the hand-over mat at twice its size, with the order card and how many of
// the five choices match; an unhappy verdict also shows the "Not quite!" note. "Next customer"
// returns to the shop counter.
#include "platform/component.h"

#include <vector>

namespace pp {

class Text;

class HandoverStandIn : public Component {
public:
    Object* Menu = nullptr;        // hidden: the left menu
    Object* GamePlay = nullptr;    // hidden: the workshop's play area
    Object* UI = nullptr;          // hidden: the workshop's bars
    std::vector<Object*> Case;     // per case shape: the decorated case
    Object* Handover = nullptr;    // the mat the case is put on
    Text* Verdict = nullptr;       // "4 of 5 match"
    Object* levelFailed = nullptr; // shown (its clip hides it) when the customer is not happy

    // The shop counter: GameManager's CustomerScene set, the main menu loaded at once.
    void NextCustomer();

protected:
    void onEnable() override;
};

} // namespace pp
