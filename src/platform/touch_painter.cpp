#include "platform/touch_painter.h"

#include "platform/engine.h"
#include "platform/paint_surface.h"

namespace pp {

PaintSurface* TouchPainter::surfaceAt(Vec2 world) const {
    const auto& surfaces = PaintSurface::live();
    // The last enabled surface is the one most recently shown: the topmost in practice.
    for (auto it = surfaces.rbegin(); it != surfaces.rend(); ++it) {
        Vec2 p;
        if ((*it)->worldToLayer(world, p)) return *it;
    }
    return nullptr;
}

void TouchPainter::update() {
    Input& in = engine().input();
    if (!in.pointerHeld()) {
        last_ = nullptr;
        return;
    }
    Vec2 world = engine().screen().screenToWorld(in.pointerPosition());
    PaintSurface* surface = surfaceAt(world);
    if (surface) {
        // Continue the stroke from where the pointer was, so a fast stroke leaves no gaps.
        surface->strokeWorld(surface == last_ ? lastWorld_ : world, world, brush);
    }
    last_ = surface;
    lastWorld_ = world;
}

} // namespace pp
