#pragma once
// A picture that the pointer erases where it moves, while this is enabled and erasing (dirt to scrub off, a
// coat to wipe away). It reports the fraction erased and calls its handler once that passes a set
// fraction. Drawn over the object's rect in place of a plain image.
#include <functional>

#include "platform/draw_list.h"
#include "platform/graphic.h"
#include "platform/scratch_layer.h"

namespace pp {

class ScratchSurface : public Graphic, public DynamicTexture {
public:
    ScratchSurface() { raycastTarget = false; }
    ~ScratchSurface() override;

    Sprite picture;          // read through the engine's picture reader at awake, unless set below
    float brushRadius = 40;  // layer pixels
    float hardness = 0.5f;
    // Whether the pointer erases it now (a tool switches this while it is held); it is drawn either way.
    bool erasing = true;

    // Uses these pixels as the picture (tests, generated pictures).
    void setPicture(PixelImage pixels) { layer_.setPicture(std::move(pixels)); }
    void onPassed(float fraction, std::function<void()> handler) { layer_.setThreshold(fraction, std::move(handler)); }
    float erasedFraction() const { return layer_.erasedFraction(); }
    void reset() { layer_.reset(); }
    const ScratchLayer& layer() const { return layer_; }
    // Erases along a path given in world units.
    void scratchWorld(Vec2 from, Vec2 to);

    void populate(DrawList& list, const Affine& toCanvas, float alpha) const override;
    const PixelImage& pixels() const override { return layer_.image(); }
    PixelRect takeChanged() override { return layer_.takeDirtyRect(); }

protected:
    void awake() override;
    void update() override;
    void onDisable() override { tracking_ = false; }

private:
    Vec2 toLayer(Vec2 world) const;
    ScratchLayer layer_;
    TextureId texture_ = 0;
    bool tracking_ = false;
    Vec2 lastWorld_;
};

} // namespace pp
