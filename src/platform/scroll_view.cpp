/*
 * Scrolls by rewriting the content's local position. The start is where the top-left corners meet;
 * from there the content moves left or up by at most range(), and setting, reading and clamping
 * the position all measure from that point. A drag moves the content first and clamps it
 * afterwards.
 */
#include "platform/scroll_view.h"

#include <algorithm>

#include "platform/engine.h"

namespace pp {

void ScrollView::awake() {
    if (!get<RectMask>()) object().add<RectMask>();
}

void ScrollView::setContent(Object* next) {
    if (content && content != next) content->setShown(false);
    content = next;
    if (content) {
        content->setShown(true);
        setNormalizedPosition(0);
    }
}

Vec2 ScrollView::range() const {
    if (!content) return {};
    Vec2 view = object().size();
    Vec2 c = content->size();
    // Content smaller than the view gets a range of 0, which pins it to the start.
    return {std::max(0.0f, c.x - view.x), std::max(0.0f, c.y - view.y)};
}

// The content's start is where its top-left corner meets the view's top-left corner.
void ScrollView::setNormalizedPosition(float t) {
    if (!content) return;
    Rect view = object().localRect();
    Rect c = content->localRect();
    Vec3 p = content->localPosition();
    Vec2 r = range();
    t = clamp01(t);
    if (horizontal) p.x = view.x - c.x - t * r.x;
    // With a view from -3 to 3 and content from -5 to 5, the range is 4 and y goes from -2 at t =
    // 0 to 2 at t = 1.
    if (vertical) p.y = view.top() - c.top() + t * r.y;
    content->setLocalPosition(p);
}

float ScrollView::normalizedPosition() const {
    if (!content) return 0;
    Rect view = object().localRect();
    Rect c = content->localRect();
    Vec3 p = content->localPosition();
    Vec2 r = range();
    // The range test avoids dividing by zero; when both axes can scroll, the vertical one is
    // reported.
    if (vertical && r.y > 0) return clamp01((p.y - (view.top() - c.top())) / r.y);
    if (horizontal && r.x > 0) return clamp01(((view.x - c.x) - p.x) / r.x);
    return 0;
}

void ScrollView::onDrag(PointerEvent& e) {
    if (!content) return;
    // At a scale factor of 0.5 and a world scale of 1, a drag of 50 pixels moves the content 50 /
    // (0.5 * 100) = 1 unit.
    float s = engine().screen().scaleFactor();
    Vec2 scale{object().worldMatrix().a, object().worldMatrix().d};
    // Screen pixels to this view's local units.
    float toLocal = 1.0f / (s * Screen::pixelsPerUnit * (scale.y != 0 ? scale.y : 1));
    Vec3 p = content->localPosition();
    if (horizontal) p.x += e.delta.x * toLocal;
    if (vertical) p.y += e.delta.y * toLocal;
    content->setLocalPosition(p);
    clampContent();
}

void ScrollView::clampContent() {
    Rect view = object().localRect();
    Rect c = content->localRect();
    Vec3 p = content->localPosition();
    Vec2 r = range();
    // Since range() is never negative, the lower bounds cannot exceed the upper ones, which
    // std::clamp requires.
    float x0 = view.x - c.x - r.x, x1 = view.x - c.x;
    float y0 = view.top() - c.top(), y1 = y0 + r.y;
    if (horizontal) p.x = std::clamp(p.x, x0, x1);
    if (vertical) p.y = std::clamp(p.y, y0, y1);
    content->setLocalPosition(p);
}

} // namespace pp
