#pragma once
// A pressable control. Clicks run its handlers while it is interactable and no CanvasGroup above
// it (or on it) has interactable off, so a closing popup's buttons do nothing; its picture is
// tinted while pressed (and dimmed while not interactable).
#include "platform/graphic.h"
#include "platform/input.h"

#include <functional>
#include <vector>

namespace pp {

class Button : public Component,
               public PointerDownHandler,
               public PointerUpHandler,
               public PointerClickHandler,
               public PointerEnterHandler,
               public PointerExitHandler {
public:
    Graphic* targetGraphic = nullptr; // the object's own graphic unless set
    Color normalColor = Color::white();
    Color pressedColor = Color::rgba8(200, 200, 200);
    Color disabledColor = Color::rgba8(200, 200, 200, 128);

    void onClick(std::function<void()> handler) { handlers_.push_back(std::move(handler)); }
    void clearHandlers() { handlers_.clear(); }
    bool interactable() const { return interactable_; }
    void setInteractable(bool on);
    // Runs the click handlers as a tap would (when interactable).
    void click();
    // False while a CanvasGroup on the object or above it has interactable off.
    bool groupAllowsClicks() const;
    bool pressed() const { return down_ && inside_; }

    void onPointerDown(PointerEvent&) override;
    void onPointerUp(PointerEvent&) override;
    void onPointerClick(PointerEvent&) override;
    void onPointerEnter(PointerEvent&) override;
    void onPointerExit(PointerEvent&) override;

protected:
    void awake() override;
    void onDisable() override;

private:
    // Every change of state comes through here, so the tint is set once per change, not per frame.
    void refreshTint();
    std::vector<std::function<void()>> handlers_;
    bool interactable_ = true;
    bool down_ = false;
    bool inside_ = false;
};

} // namespace pp
