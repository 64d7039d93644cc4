#pragma once
// Fades a subtree and decides whether it takes touches.
#include "platform/component.h"

namespace pp {

class CanvasGroup : public Component {
public:
    CanvasGroup() { uiRole_ = RoleGroup; }
    float alpha = 1;
    bool blocksRaycasts = true; // false lets touches through to what lies under the subtree
    bool interactable = true;
};

} // namespace pp
