#pragma once
// The configurable drag handler of an object the player moves with a finger. Settings choose
// whether a marker hides while the object is held, whether the object jumps to the finger on
// press, whether and in which space it stays inside a box, and whether it goes back to where it
// was created when released, at once or over a second. Touches pass through the object while it is
// dragged, so the drop target under the finger gets the drop.
//
// The object needs a rect (it moves by its anchored position) and a CanvasGroup (the touch
// blocking). Every option starts at its first member and every number at 0: an object left so is
// clamped into a box of nothing at (0, 0) by its first drag, so each one is given a box or NonClamp.
#include "platform/canvas.h"
#include "platform/canvas_group.h"
#include "platform/component.h"
#include "platform/input.h"
#include "platform/tween.h"

#include <cstdint>

namespace pp {

class MyDragScript : public Component,
                     public PointerDownHandler,
                     public PointerUpHandler,
                     public BeginDragHandler,
                     public DragHandler,
                     public EndDragHandler {
public:
    enum class Indicator : std::int32_t { No = 0, Yes = 1 };
    enum class GrabPoint : std::int32_t { AnyWhere = 0, Pivot = 1 };
    enum class Clamping : std::int32_t { Clamp = 0, NonClamp = 1 };
    enum class OnUpPosition : std::int32_t { CurrentPosition = 0, StartPosition = 1 };
    enum class PositionType : std::int32_t { Position = 0, LocalPosition = 1 };
    enum class Movement : std::int32_t { Smooth = 0, Fast = 1 };

    static constexpr float returnSeconds = 1; // the smooth way back

    Indicator Indicate = Indicator::No;       // Yes: IndicatorImg hides while the object is held
    Object* IndicatorImg = nullptr;           // may be empty
    GrabPoint GrabArea = GrabPoint::AnyWhere; // Pivot: the press puts the pivot under the finger
    Movement MovetoStart = Movement::Smooth;
    Clamping ClampType = Clamping::Clamp;
    OnUpPosition Position = OnUpPosition::CurrentPosition;
    PositionType Type = PositionType::Position; // space of the box and of the position gone back to
    float X1 = 0, X2 = 0;                       // the box: lower and upper bound in x
    float Y1 = 0, Y2 = 0;                       // and in y
    float Z = 0;                                // the depth every clamped step sets
    Canvas* canvas = nullptr;                   // configured, or set by the owner before the first drag
    int HeldSortOrder =
        0; // above 0: while held the object draws on its own layer of this order, over the scene
    Object* RT = nullptr;               // the object's rect, taken at creation
    CanvasGroup* canvasgroup = nullptr; // taken at creation
    Vec3 StartPosition{};               // world position at creation
    Vec3 LocalPosition{};               // position in the parent at creation

    void onPointerDown(PointerEvent& e) override;
    void onBeginDrag(PointerEvent& e) override;
    void onDrag(PointerEvent& e) override;
    void onEndDrag(PointerEvent& e) override;
    void onPointerUp(PointerEvent& e) override;

protected:
    void awake() override;

private:
    void clampStep();
    void returnStep();
    TweenRef returning_;
    Canvas* held_ = nullptr; // the layer it is lifted onto while held
};

} // namespace pp
