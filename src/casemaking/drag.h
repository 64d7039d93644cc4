#pragma once
// The drag handler with fixed rules: the object follows the finger and stays between x = -2 and
// x = 3 and above y = -3 (world units). Rules by name and tag: "GlueGun" stays between x = 1 and
// x = 3; a "Brush" is never held back and jumps to the finger on press. Touches pass through the
// object while it is dragged. The object needs a rect and a CanvasGroup.
#include "platform/canvas.h"
#include "platform/canvas_group.h"
#include "platform/component.h"
#include "platform/input.h"

namespace pp {

class Drag : public Component,
             public PointerDownHandler,
             public BeginDragHandler,
             public DragHandler,
             public EndDragHandler {
public:
    static constexpr float leftBound = -2, glueGunLeftBound = 1, rightBound = 3, bottomBound = -3;

    Canvas* canvas = nullptr;           // configured (a decoration's: its station's); else the object's own
    Object* RT = nullptr;               // taken at creation
    CanvasGroup* canvasgroup = nullptr; // taken at creation

    void onPointerDown(PointerEvent& e) override;
    void onBeginDrag(PointerEvent& e) override;
    void onDrag(PointerEvent& e) override;
    void onEndDrag(PointerEvent& e) override;

protected:
    void awake() override;

private:
    void clampStep();
};

} // namespace pp
