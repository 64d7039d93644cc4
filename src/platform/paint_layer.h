#pragma once
// A layer of paint over a picture: RGBA8 pixels (straight alpha) that soft round stamps are
// composited onto ("over" what is there), optionally kept inside the picture's silhouette by an
// alpha mask. Only the rectangle changed since the last upload is reported.
//
// Coordinates are layer pixels (see pixel_image.h): x right, y down from the first row, pixel
// (x, y) centred at (x + 0.5, y + 0.5). Whoever maps the pointer onto the layer converts to them.
#include "platform/math.h"
#include "platform/pixel_image.h"
#include "platform/soft_brush.h"

#include <cstdint>
#include <memory>
#include <span>
#include <vector>

namespace pp {

// How a texture stamp places the texture's pixels under the brush.
enum class TextureFit {
    Tile, // the texture repeats across the layer, one texel per pixel: a stroke reveals one even
          // pattern, however densely the stamps overlap
    Fit,  // the whole texture is stretched over the brush's square, once per stamp
};

// What one stamp lays down. The brush shares its texture, so a painter keeps it alive.
struct PaintBrush {
    float radius = 16;            // pixels
    float hardness = 0.5f;        // 0..1: part of the radius at full strength
    Color color = Color::white(); // the paint; with a texture, the tint multiplied into it
    std::shared_ptr<const PixelImage> texture;
    TextureFit fit = TextureFit::Tile;
};

class PaintLayer {
public:
    PaintLayer() = default;
    // A fully transparent layer; negative sizes give an empty layer (and a logged error).
    PaintLayer(int width, int height);

    int width() const { return width_; }
    int height() const { return height_; }
    // No paint laid since the layer was made or cleared to transparent: it holds no pixels then,
    // so a surface nobody paints costs nothing but its mask.
    bool blank() const { return pixels_.empty(); }
    // The layer's pixels; empty while it is blank.
    const PixelImage& image() const { return pixels_; }
    // The pixel at (x, y); outside the layer, transparent.
    Rgba8 pixel(int x, int y) const { return pixels_.contains(x, y) ? pixels_.pixel(x, y) : Rgba8{}; }

    // Fills the whole layer (transparent unless told otherwise) and marks it all changed.
    void clear(Color color = {0, 0, 0, 0});

    // One stamp centred at a point (pixels). Parts outside the layer are cut off; a radius that is
    // not positive or a centre that is not finite lays nothing.
    void stamp(Vec2 centre, const PaintBrush& brush);
    void stamp(Vec2 centre, float radius, Color color, float hardness = 0.5f);
    void stampTexture(Vec2 centre, float radius, const PixelImage& texture, TextureFit fit = TextureFit::Tile,
                      Color tint = Color::white(), float hardness = 0.5f);

    // Stamps from `from` to `to` a quarter radius apart, so a fast stroke stays one unbroken
    // band. A stroke that begins where the previous stamp or stroke ended carries on its spacing
    // (a path drawn frame by frame is even, with no doubled stamp at the joints); a stroke that
    // begins anywhere else starts with a stamp at `from`.
    void stroke(Vec2 from, Vec2 to, const PaintBrush& brush);
    void stroke(Vec2 from, Vec2 to, float radius, Color color, float hardness = 0.5f);

    // Keeps paint inside a silhouette: paint is scaled by the mask's alpha (0 keeps it out), for
    // stamps from now on. The mask is resampled (bilinear) to the layer's size when it differs. A mask whose
    // bytes do not match its size is refused with a logged error and the previous mask stays.
    void setMask(const PixelImage& picture);                             // the picture's alpha channel
    void setMask(std::span<const uint8_t> alpha, int width, int height); // one byte per pixel
    void clearMask() { mask_.clear(); }
    bool hasMask() const { return !mask_.empty(); }

    // The pixels changed since the last take (union of stamped areas); the take empties it.
    PixelRect dirtyRect() const { return dirty_; }
    PixelRect takeDirtyRect();

    // Fraction of the layer's pixels whose alpha is above the threshold (0 for an empty layer).
    float coverage(uint8_t threshold = 0) const;
    // Fraction of the mask's inside (mask alpha above half) whose paint alpha is above the
    // threshold: how much of the silhouette is painted. Without a mask, coverage().
    float paintedFraction(uint8_t threshold = 0) const;

private:
    void lay(Vec2 centre, const PaintBrush& brush);
    void layColor(Vec2 centre, const PaintBrush& brush);
    void layTexture(Vec2 centre, const PaintBrush& brush);
    void resampleMask(const uint8_t* alpha, int width, int height, int stride);

    int width_ = 0, height_ = 0;
    PixelImage pixels_; // made by the first stamp
    std::vector<uint8_t> mask_; // width * height, or empty for no mask
    SoftBrush brush_;
    BrushPath path_;
    PixelRect dirty_;
    bool reportedBadTexture_ = false; // log a broken texture once, not every frame
};

} // namespace pp
