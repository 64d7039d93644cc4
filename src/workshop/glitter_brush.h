#pragma once
// The glitter brush: pressed, it jumps under the finger and its touch painter lays the chosen
// glitter on the case's paint layer wherever the finger goes; it follows the finger on every drag
// event, kept inside `box`. A drag loops the glitter's tool sound until it ends; a tap paints
// silently. Hidden or switched off while pressed, it lets go as a release would.
#include "platform/component.h"
#include "platform/input.h"
#include "platform/math.h"

namespace pp {

class Canvas;
class TouchPainter;

class GlitterBrush : public Component,
                     public PointerDownHandler,
                     public PointerUpHandler,
                     public BeginDragHandler,
                     public DragHandler,
                     public EndDragHandler {
public:
    Canvas* canvas = nullptr;           // whose plane the finger's point is taken into (else the brush's own)
    Rect box{-1e9f, -1e9f, 2e9f, 2e9f}; // where the brush may go, world units

    void onPointerDown(PointerEvent& e) override;
    void onPointerUp(PointerEvent& e) override;
    void onBeginDrag(PointerEvent& e) override;
    void onDrag(PointerEvent& e) override;
    void onEndDrag(PointerEvent& e) override;

    bool pressed() const { return pressed_; }

protected:
    void awake() override;
    void onDisable() override { letGo(); }

private:
    void follow(Vec2 screenPoint);
    void letGo();
    TouchPainter* painter_ = nullptr;
    bool pressed_ = false;
    bool sounding_ = false;
};

} // namespace pp
