#include "platform/canvas.h"

#include "platform/engine.h"

namespace pp {

void Canvas::awake() {
    Object& o = object();
    if (o.parent() || !o.isUi()) return;
    // A root canvas is the whole reference canvas, mapped onto world units.
    o.setAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
    o.setPivot({0.5f, 0.5f});
    o.setSizeDelta({Screen::referenceWidth, Screen::referenceHeight});
    o.setLocalPosition({0, 0, 0});
    float s = 1.0f / Screen::pixelsPerUnit;
    o.setLocalScale({s, s, 1});
}

float Canvas::scaleFactor() const { return engine().screen().scaleFactor(); }

bool Canvas::isSortingRoot() const {
    if (overrideSorting) return true;
    for (const Object* p = object().parent(); p; p = p->parent())
        if (p->get<Canvas>()) return false;
    return true;
}

Vec2 Canvas::screenToLocal(Vec2 screen) const {
    return object().inverseTransformPoint(engine().screen().screenToWorld(screen));
}

} // namespace pp
