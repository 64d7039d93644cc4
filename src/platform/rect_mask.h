#pragma once
// Clips the subtree's drawing and touches to this object's rect (its axis-aligned bounds on screen).
#include "platform/component.h"

namespace pp {

class RectMask : public Component {
public:
    RectMask() { uiRole_ = RoleMask; }
};

} // namespace pp
