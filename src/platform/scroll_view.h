#pragma once
// A scrolling view: its content (a child rect) moves with the finger inside this object's rect,
// kept from leaving it, and is clipped to it. The content can be switched (tabs of one list).
#include "platform/input.h"
#include "platform/rect_mask.h"

namespace pp {

class ScrollView : public Component, public BeginDragHandler, public DragHandler, public EndDragHandler {
public:
    Object* content = nullptr;
    bool horizontal = false;
    bool vertical = true;

    // Shows another content, scrolled to its start; the previous one is hidden.
    void setContent(Object* next);
    // 0 = start (top or left), 1 = end.
    float normalizedPosition() const;
    void setNormalizedPosition(float t);

    void onBeginDrag(PointerEvent&) override {}
    void onDrag(PointerEvent& e) override;
    void onEndDrag(PointerEvent&) override {}

protected:
    void awake() override;

private:
    Vec2 range() const; // how far the content can move on each axis
    void clampContent();
};

} // namespace pp
