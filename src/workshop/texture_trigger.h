#pragma once
// On the fabric piece: laid on the shown case's fabric zone ("Fabrics") it closes the bar, stays
// there unseen while the placed fabric shows, and brings the cutter in (the piece's sibling, child
// 1 of its parent). EnableDot arms the cut line and lets the cutter be dragged.
#include "platform/component.h"
#include "platform/trigger_handler.h"
#include "platform/weak_list.h"

#include <vector>

namespace pp {

class Texture_Trigger : public Component, public TriggerHandler {
public:
    Object* BottomMenu = nullptr; // the bar ("Close")
    WeakList<Object> Dots;        // per case shape: the cut line, its dots as children
    Object* Hand = nullptr;       // the hint to bring the cutter onto the line

    void onTriggerEnter(const Contact& c) override;
    // Every dot of the shown case's line waits for the blade again, and the cutter can be dragged.
    void EnableDot();
    // The cut line of the shown case, or null.
    Object* line() const;
    Object* cutter() const;
};

} // namespace pp
