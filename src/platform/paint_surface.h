#pragma once
// A layer of paint over an image: drawn over the image's picture and under its children, kept
// inside the picture's silhouette (its alpha), and moving with the image. Put it on the image's
// object after the Image. A TouchPainter lays paint on it; tests read its pixels.
#include "platform/draw_list.h"
#include "platform/graphic.h"
#include "platform/paint_layer.h"

namespace pp {

class PaintSurface : public Graphic, public DynamicTexture {
public:
    PaintSurface() { raycastTarget = false; }
    ~PaintSurface() override;

    float pixelsPerUnit = 1; // layer pixels per reference pixel of the rect

    PaintLayer& layer() { return layer_; }
    const PaintLayer& layer() const { return layer_; }
    void clear() { layer_.clear(); }
    // A world point in layer pixels; false when it lies outside the rect.
    bool worldToLayer(Vec2 world, Vec2& layerPoint) const;
    // Paint from one world point to another (a single stamp when they are equal).
    void strokeWorld(Vec2 from, Vec2 to, const PaintBrush& brush);

    // Shaped like the image again: sizes the layer to the rect and takes the picture's alpha.
    void refit();

    void populate(DrawList& list, const Affine& toCanvas, float alpha) const override;
    const PixelImage& pixels() const override { return layer_.image(); }
    PixelRect takeChanged() override { return layer_.takeDirtyRect(); }

    // Every enabled surface, in the order they were enabled (the touch painter searches it).
    static const std::vector<PaintSurface*>& live();

protected:
    void awake() override;
    void onEnable() override;
    void onDisable() override;

private:
    PaintLayer layer_;
    TextureId texture_ = 0;
};

} // namespace pp
