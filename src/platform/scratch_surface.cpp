/*
 * Turns pointer movement into strokes on a scratch layer and draws the layer as a dynamic texture.
 * Each update erases from the last held position to the present one, converting world to local to
 * picture coordinates on the way.
 */
#include "platform/scratch_surface.h"

#include "platform/engine.h"

namespace pp {

ScratchSurface::~ScratchSurface() {
    if (texture_) unregisterDynamicTexture(texture_);
}

void ScratchSurface::awake() {
    texture_ = registerDynamicTexture(this);
    // Pixels set before awake win over the sprite.
    if (layer_.width() == 0 && picture.valid())
        if (auto pixels = engine().picturePixels(picture.texture)) layer_.setPicture(*pixels);
}

Vec2 ScratchSurface::toLayer(Vec2 world) const {
    Vec2 local = object().inverseTransformPoint(world);
    Rect r = object().localRect();
    if (r.w <= 0 || r.h <= 0) return {};
    // Picture rows count downwards, so y is measured from the rect's top edge.
    return {(local.x - r.x) / r.w * static_cast<float>(layer_.width()),
            (r.top() - local.y) / r.h * static_cast<float>(layer_.height())};
}

void ScratchSurface::scratchWorld(Vec2 from, Vec2 to) {
    layer_.scratch(toLayer(from), toLayer(to), brushRadius, hardness);
}

void ScratchSurface::update() {
    Input& in = engine().input();
    if (!erasing || !in.pointerHeld()) {
        tracking_ = false;
        return;
    }
    Vec2 world = engine().screen().screenToWorld(in.pointerPosition());
    // The first held frame only records where the stroke starts.
    if (tracking_ && !(world == lastWorld_)) scratchWorld(lastWorld_, world);
    tracking_ = true;
    lastWorld_ = world;
}

void ScratchSurface::populate(DrawList& list, const Affine& toCanvas, float alpha) const {
    Color c = drawColor(alpha);
    if (c.a <= 0 || layer_.width() == 0) return;
    list.addRect(texture_, toCanvas, object().localRect(), c);
}

} // namespace pp
