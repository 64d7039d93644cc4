#include "platform/canvas.h"

#include "platform/engine.h"

namespace pp {

void Canvas::awake() {
    Object& o = object();
    if (o.parent() || !o.isUi()) return;
    // A root canvas is the part of the canvas the window shows, centred on the world origin and
    // mapped onto world units, so what is anchored to its edges follows the window's edges.
    o.setAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
    o.setPivot({0.5f, 0.5f});
    o.setLocalPosition({0, 0, 0});
    float s = 1.0f / Screen::pixelsPerUnit;
    o.setLocalScale({s, s, 1});
    followScreen();
}

void Canvas::update() {
    if (!object().parent() && object().isUi()) followScreen();
}

void Canvas::followScreen() {
    Rect shown = engine().screen().shownCanvas();
    Vec2 size{shown.w, shown.h};
    if (object().sizeDelta() != size) object().setSizeDelta(size);
}

float Canvas::scaleFactor() const {
    return engine().screen().scaleFactor();
}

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
