/*
 * Turns pointer events into a pressed state, a tint and calls to the click handlers. The down and
 * inside flags are kept apart, so a press dragged off the button loses its pressed tint and
 * regains it on return. Each event updates its flag first and then calls refreshTint(), which
 * reads them.
 */
#include "platform/button.h"

#include "platform/canvas_group.h"
#include "platform/object.h"

namespace pp {

void Button::awake() {
    if (!targetGraphic) targetGraphic = get<Graphic>();
    refreshTint();
}

void Button::setInteractable(bool on) {
    if (interactable_ == on) return;
    interactable_ = on;
    refreshTint();
}

bool Button::groupAllowsClicks() const {
    for (const Object* o = &object(); o; o = o->parent())
        if (const auto* group = o->get<CanvasGroup>(); group && !group->interactable) return false;
    return true;
}

void Button::click() {
    // Checked here, not in onPointerClick(), so that clicks made from code obey the same
    // conditions.
    if (!interactable_ || !activeAndEnabled() || !groupAllowsClicks()) return;
    // Handlers may add or clear handlers; run the ones present now.
    auto run = handlers_;
    for (auto& h : run)
        h();
}

void Button::onPointerDown(PointerEvent&) {
    down_ = true;
    inside_ = true;
    refreshTint();
}

void Button::onPointerUp(PointerEvent&) {
    down_ = false;
    refreshTint();
}

void Button::onPointerClick(PointerEvent&) {
    click();
}

void Button::onPointerEnter(PointerEvent&) {
    inside_ = true;
    refreshTint();
}

void Button::onPointerExit(PointerEvent&) {
    inside_ = false;
    refreshTint();
}

void Button::onDisable() {
    // Otherwise a button hidden in mid-press could still look pressed when shown again.
    down_ = inside_ = false;
    refreshTint();
}

void Button::refreshTint() {
    if (!targetGraphic) return;
    targetGraphic->stateTint = !interactable_ ? disabledColor : pressed() ? pressedColor : normalColor;
}

} // namespace pp
