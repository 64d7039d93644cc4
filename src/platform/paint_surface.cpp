/*
 * Paints over an object's rect through a dynamic texture. Waking registers the texture and then
 * sizes the layer; after that, world-space strokes are converted to layer pixels and laid on the
 * layer, which is drawn stretched over the rect. Enabling and disabling keep a shared list of
 * surfaces up to date.
 */
#include "platform/paint_surface.h"

#include <algorithm>
#include <cmath>

#include "platform/engine.h"
#include "platform/image.h"

namespace pp {

namespace {
std::vector<PaintSurface*>& registry() {
    static std::vector<PaintSurface*> r;
    return r;
}
} // namespace

const std::vector<PaintSurface*>& PaintSurface::live() { return registry(); }

PaintSurface::~PaintSurface() {
    std::erase(registry(), this);
    if (texture_) unregisterDynamicTexture(texture_);
}

void PaintSurface::awake() {
    texture_ = registerDynamicTexture(this);
    refit();
}

void PaintSurface::onEnable() { registry().push_back(this); }
void PaintSurface::onDisable() { std::erase(registry(), this); }

// Builds a fresh layer, so paint already laid is dropped. Each side is at least one pixel: a width
// of 0.3 at 1 pixel per unit rounds to 0 and becomes 1.
void PaintSurface::refit() {
    Vec2 size = object().size();
    int w = std::max(1, static_cast<int>(std::lround(size.x * pixelsPerUnit)));
    int h = std::max(1, static_cast<int>(std::lround(size.y * pixelsPerUnit)));
    layer_ = PaintLayer(w, h);
    if (auto* image = get<Image>())
        if (auto picture = engine().picturePixels(image->drawnSprite().texture)) layer_.setMask(*picture);
}

bool PaintSurface::worldToLayer(Vec2 world, Vec2& out) const {
    Vec2 local = object().inverseTransformPoint(world);
    Rect r = object().localRect();
    if (r.w <= 0 || r.h <= 0) return false;
    // Layer rows count down from the rect's top, hence the flipped y. The point is written even
    // when it lies outside the rect, which lets strokeWorld ignore the result and still paint
    // strokes that cross the edge.
    out = {(local.x - r.x) / r.w * static_cast<float>(layer_.width()),
           (r.top() - local.y) / r.h * static_cast<float>(layer_.height())};
    return r.contains(local);
}

void PaintSurface::strokeWorld(Vec2 from, Vec2 to, const PaintBrush& brush) {
    Vec2 a, b;
    worldToLayer(from, a);
    worldToLayer(to, b);
    layer_.stroke(a, b, brush);
}

void PaintSurface::populate(DrawList& list, const Affine& toCanvas, float alpha) const {
    Color c = drawColor(alpha);
    if (c.a <= 0 || layer_.blank()) return;
    list.addRect(texture_, toCanvas, object().localRect(), c);
}

} // namespace pp
