/*
 * Composites soft round stamps onto an RGBA8 image, four pixels at a time. Stamps and strokes both
 * go through path_, which is given lay() to call with each centre; lay() makes the pixels if there
 * are none yet, sets up brush_ and hands over to the colour or the texture painter. The painters
 * get row spans from brush_, and the row functions scale alpha by coverage and mask before
 * blending. Touched rectangles gather in dirty_ until takeDirtyRect() empties it.
 */
#include "platform/paint_layer.h"

#include "platform/log.h"

#include <algorithm>
#include <cstring>
#include <string>

namespace pp {

namespace {

// One row of a colour stamp: pixels x0..x1 of `row` (and of the mask's row, when masked). The
// brush comes by value: a copy cannot alias the pixels, so its fields stay in registers.
template <bool Masked>
void paintRow(uint8_t* row, const uint8_t* maskRow, int x0, int x1, float offsetX, float dy2, SoftBrush brush,
              Rgba8 c) {
    using namespace lanes;
    // Red goes in the lowest byte: (255, 128, 0) packs to 0x000080ff. Alpha is left out because it
    // travels in a, together with coverage and mask.
    const Source source = Source::of(
        U4{0, 0, 0, 0} + (c.r | static_cast<uint32_t>(c.g) << 8 | static_cast<uint32_t>(c.b) << 16));
    const float sa = c.a;
    for (int x = x0; x <= x1; x += 4) {
        // The last group can be short: columns 3 to 8 go as four from 3 and two from 7. Loads and
        // stores take n so that pixels past x1 stay untouched.
        const int n = std::min(4, x1 - x + 1);
        F4 a = sa * brush.coverage4(x, offsetX, dy2);
        if constexpr (Masked) a *= loadUnits(maskRow + x, n);
        uint8_t* p = row + static_cast<size_t>(x) * 4;
        storePixels(p, over(loadPixels(p, n), source, a), n);
    }
}

// One row of a texture stamp; texels(x, n) gives the n texels (RGBA8 words) laid at columns
// x, x+1, ... The tint multiplies them unless it is white.
template <bool Tinted, class Texels>
void textureRow(uint8_t* row, const uint8_t* maskRow, int x0, int x1, float offsetX, float dy2,
                SoftBrush brush, Rgba8 tint, Texels&& texels) {
    using namespace lanes;
    // The tint as factors of 256 (255 maps to 256, so a full channel leaves the texel as it is).
    auto factor = [](uint8_t v) { return static_cast<uint32_t>(v) + (v >> 7); };
    // A factor of 256 needs nine bits, so the channels no longer fit a byte each; they go in
    // pairs, 16 bits apart. 128 becomes 129 and 0 stays 0.
    const U16 tintRB = halves(U4{0, 0, 0, 0} + (factor(tint.r) | factor(tint.b) << 16));
    const U16 tintGA = halves(U4{0, 0, 0, 0} + (factor(tint.g) | factor(tint.a) << 16));
    for (int x = x0; x <= x1; x += 4) {
        const int n = std::min(4, x1 - x + 1);
        U4 t = texels(x, n);
        if constexpr (Tinted) t = scale(t, tintRB, tintGA);
        // Read after tinting, so a half transparent tint weakens the stamp too. The texel's alpha
        // byte is masked off below, as a already holds it.
        F4 a = alpha(t) * brush.coverage4(x, offsetX, dy2);
        if (maskRow) a *= loadUnits(maskRow + x, n);
        uint8_t* p = row + static_cast<size_t>(x) * 4;
        storePixels(p, over(loadPixels(p, n), Source::of(t & 0x00ffffffu), a), n);
    }
}

uint32_t word(const uint8_t* p) {
    uint32_t v;
    // Copied because a byte pointer need not be aligned for a uint32_t, nor may the bytes be read
    // as one directly.
    std::memcpy(&v, p, 4);
    return v;
}

} // namespace

PaintLayer::PaintLayer(int width, int height) {
    if (width < 0 || height < 0) {
        Log::error("paint layer: size " + std::to_string(width) + "x" + std::to_string(height) +
                   " is negative; the layer is empty");
        return;
    }
    width_ = width;
    height_ = height;
}

void PaintLayer::clear(Color color) {
    // A transparent clear drops the pixels instead of filling them, which makes the layer blank
    // again. The whole area is still marked changed below, so that paint already uploaded gets
    // replaced.
    if (color.a <= 0) {
        pixels_ = {};
    } else {
        if (pixels_.empty()) pixels_ = PixelImage(width_, height_);
        pixels_.fill(Rgba8::from(color));
    }
    dirty_ = {0, 0, width_, height_};
    path_.cut();
}

void PaintLayer::stamp(Vec2 centre, const PaintBrush& brush) {
    // Going through path_ instead of straight to lay() lets a stroke that begins here carry on
    // without a second stamp on the same spot.
    path_.begin(centre, [&](Vec2 at) { lay(at, brush); });
}

void PaintLayer::stamp(Vec2 centre, float radius, Color color, float hardness) {
    stamp(centre, PaintBrush{.radius = radius, .hardness = hardness, .color = color, .texture = {}});
}

void PaintLayer::stampTexture(Vec2 centre, float radius, const PixelImage& texture, TextureFit fit,
                              Color tint, float hardness) {
    // The caller's picture outlives the stamp: shared without an owner.
    std::shared_ptr<const PixelImage> borrowed(std::shared_ptr<const PixelImage>(), &texture);
    stamp(centre,
          PaintBrush{.radius = radius, .hardness = hardness, .color = tint, .texture = borrowed, .fit = fit});
}

void PaintLayer::stroke(Vec2 from, Vec2 to, const PaintBrush& brush) {
    // The negated comparison refuses NaN too; radius <= 0 would let it by.
    if (!(brush.radius > 0) || !std::isfinite(brush.radius)) return;
    const float r = brush.radius;
    // The layer grown by one radius on each side: 100 wide with radius 10 spans -10 to 110. A
    // stamp centred beyond that cannot touch a pixel.
    const Rect bounds{-r, -r, static_cast<float>(width_) + 2 * r,
                      static_cast<float>(height_) + 2 * r};
    // Radius 16 gives steps of 4. Below radius 2 the floor of half a pixel takes over and limits
    // how many stamps a tiny brush needs.
    path_.extend(from, to, std::max(r * 0.25f, 0.5f), bounds, [&](Vec2 at) { lay(at, brush); });
}

void PaintLayer::stroke(Vec2 from, Vec2 to, float radius, Color color, float hardness) {
    stroke(from, to, PaintBrush{.radius = radius, .hardness = hardness, .color = color, .texture = {}});
}

void PaintLayer::lay(Vec2 centre, const PaintBrush& brush) {
    if (width_ == 0 || height_ == 0) return;
    if (pixels_.empty()) pixels_ = PixelImage(width_, height_);
    brush_.set(brush.radius, brush.hardness);
    if (brush.texture) {
        layTexture(centre, brush);
    } else {
        layColor(centre, brush);
    }
}

void PaintLayer::layColor(Vec2 centre, const PaintBrush& brush) {
    const Rgba8 c = Rgba8::from(brush.color);
    if (c.a == 0) return;
    uint8_t* px = pixels_.rgba.data();
    const size_t w = static_cast<size_t>(pixels_.width);
    const PixelRect touched = brush_.forEachRow(
        centre, pixels_.width, pixels_.height, [&](int y, int x0, int x1, float offsetX, float dy2) {
            uint8_t* row = px + static_cast<size_t>(y) * w * 4;
            // Chosen once per row, so that the pixel loop carries no mask test.
            if (mask_.empty()) {
                paintRow<false>(row, nullptr, x0, x1, offsetX, dy2, brush_, c);
            } else {
                paintRow<true>(row, mask_.data() + static_cast<size_t>(y) * w, x0, x1, offsetX, dy2, brush_,
                               c);
            }
        });
    dirty_ = dirty_.united(touched);
}

void PaintLayer::layTexture(Vec2 centre, const PaintBrush& brush) {
    const PixelImage& tex = *brush.texture;
    // The row code below indexes texels by width and height without a check, so a picture with too
    // few bytes must stop here.
    if (tex.empty() || !tex.valid()) {
        if (!reportedBadTexture_) {
            Log::error("paint layer: stamp texture " + std::to_string(tex.width) + "x" +
                       std::to_string(tex.height) + " with " + std::to_string(tex.rgba.size()) +
                       " bytes is empty or broken; its stamps are skipped");
            reportedBadTexture_ = true;
        }
        return;
    }
    const Rgba8 tint = Rgba8::from(brush.color);
    if (tint.a == 0) return;
    uint8_t* px = pixels_.rgba.data();
    const uint8_t* mask = mask_.empty() ? nullptr : mask_.data();
    const size_t w = static_cast<size_t>(pixels_.width);
    const int tw = tex.width, th = tex.height;
    const uint8_t* texData = tex.rgba.data();
    // Fit: texel = (pixel centre - brush square's corner) / square side * texture size.
    const float side = 2 * brush.radius;
    const float left = centre.x - brush.radius, top = centre.y - brush.radius;
    const float sx = static_cast<float>(tw) / side, sy = static_cast<float>(th) / side;
    const bool tile = brush.fit == TextureFit::Tile;
    const PixelRect touched = brush_.forEachRow(
        centre, pixels_.width, pixels_.height, [&](int y, int x0, int x1, float offsetX, float dy2) {
            uint8_t* row = px + static_cast<size_t>(y) * w * 4;
            const uint8_t* maskRow = mask ? mask + static_cast<size_t>(y) * w : nullptr;
            auto lay = [&](auto&& texels) {
                if (tint == Rgba8{255, 255, 255, 255}) {
                    textureRow<false>(row, maskRow, x0, x1, offsetX, dy2, brush_, tint, texels);
                } else {
                    textureRow<true>(row, maskRow, x0, x1, offsetX, dy2, brush_, tint, texels);
                }
            };
            if (tile) {
                // Counted from the layer's corner and not the stamp's, so overlapping stamps put
                // the same texel on a pixel. Column 130 over a texture 64 wide starts at texel 2.
                const uint8_t* texRow = texData + static_cast<size_t>(y % th) * static_cast<size_t>(tw) * 4;
                int u = x0 % tw; // walks along the texture row, wrapping; groups come in order
                lay([&](int, int n) {
                    lanes::U4 t{0, 0, 0, 0};
                    for (int i = 0; i < n; ++i) {
                        t[i] = word(texRow + static_cast<size_t>(u) * 4);
                        if (++u == tw) u = 0;
                    }
                    return t;
                });
            } else {
                // Rounding at the brush's rim can land just outside the square; the clamp keeps
                // reads inside the texture.
                const int v =
                    std::clamp(static_cast<int>((static_cast<float>(y) + 0.5f - top) * sy), 0, th - 1);
                const uint8_t* texRow = texData + static_cast<size_t>(v) * static_cast<size_t>(tw) * 4;
                const lanes::F4 lastColumn = lanes::F4{0, 0, 0, 0} + static_cast<float>(tw - 1);
                lay([&](int x, int n) {
                    const lanes::F4 column = (lanes::kLane + (static_cast<float>(x) + 0.5f - left)) * sx;
                    const lanes::U4 u =
                        lanes::toWhole(lanes::min(lanes::max(column, lanes::F4{0, 0, 0, 0}), lastColumn));
                    lanes::U4 t{0, 0, 0, 0};
                    for (int i = 0; i < n; ++i)
                        t[i] = word(texRow + static_cast<size_t>(u[i]) * 4);
                    return t;
                });
            }
        });
    dirty_ = dirty_.united(touched);
}

void PaintLayer::setMask(const PixelImage& picture) {
    if (picture.empty() || !picture.valid()) {
        Log::error("paint layer: mask picture " + std::to_string(picture.width) + "x" +
                   std::to_string(picture.height) + " is empty or broken; the mask is unchanged");
        return;
    }
    resampleMask(picture.rgba.data() + 3, picture.width, picture.height, 4);
}

void PaintLayer::setMask(std::span<const uint8_t> alpha, int width, int height) {
    // Signs are tested first: cast to size_t, a negative size becomes a huge one, and two of them
    // could multiply to a matching count.
    if (width <= 0 || height <= 0 ||
        alpha.size() != static_cast<size_t>(width) * static_cast<size_t>(height)) {
        Log::error("paint layer: mask " + std::to_string(width) + "x" + std::to_string(height) + " with " +
                   std::to_string(alpha.size()) + " bytes is empty or broken; the mask is unchanged");
        return;
    }
    resampleMask(alpha.data(), width, height, 1);
}

void PaintLayer::resampleMask(const uint8_t* alpha, int mw, int mh, int stride) {
    const int w = width_, h = height_;
    mask_.assign(static_cast<size_t>(w) * static_cast<size_t>(h), 0);
    auto at = [&](int x, int y) -> float {
        return alpha[(static_cast<size_t>(y) * static_cast<size_t>(mw) + static_cast<size_t>(x)) *
                     static_cast<size_t>(stride)];
    };
    // Bilinear between the mask's pixel centres, so a silhouette's soft edge stays soft.
    const float fx = static_cast<float>(mw) / static_cast<float>(std::max(w, 1));
    const float fy = static_cast<float>(mh) / static_cast<float>(std::max(h, 1));
    for (int y = 0; y < h; ++y) {
        const float v =
            std::clamp((static_cast<float>(y) + 0.5f) * fy - 0.5f, 0.0f, static_cast<float>(mh - 1));
        const int y0 = static_cast<int>(v), y1 = std::min(y0 + 1, mh - 1);
        const float ty = v - static_cast<float>(y0);
        for (int x = 0; x < w; ++x) {
            const float u =
                std::clamp((static_cast<float>(x) + 0.5f) * fx - 0.5f, 0.0f, static_cast<float>(mw - 1));
            const int x0 = static_cast<int>(u), x1 = std::min(x0 + 1, mw - 1);
            const float tx = u - static_cast<float>(x0);
            const float top = lerp(at(x0, y0), at(x1, y0), tx), bottom = lerp(at(x0, y1), at(x1, y1), tx);
            mask_[static_cast<size_t>(y) * static_cast<size_t>(w) + static_cast<size_t>(x)] =
                static_cast<uint8_t>(std::lround(lerp(top, bottom, ty)));
        }
    }
}

PixelRect PaintLayer::takeDirtyRect() {
    PixelRect r = dirty_;
    dirty_ = {};
    return r;
}

float PaintLayer::coverage(uint8_t threshold) const {
    const size_t n = pixels_.rgba.size() / 4;
    if (n == 0) return 0; // blank
    size_t covered = 0;
    for (size_t i = 0; i < n; ++i)
        covered += pixels_.rgba[i * 4 + 3] > threshold;
    // Divided as doubles because a float is exact for whole numbers just up to 16777216, the pixel
    // count of 4096 x 4096.
    return static_cast<float>(static_cast<double>(covered) / static_cast<double>(n));
}

float PaintLayer::paintedFraction(uint8_t threshold) const {
    // A blank layer has no pixels to index, so it goes to coverage(), which returns 0 for it.
    if (mask_.empty() || blank()) return coverage(threshold);
    size_t inside = 0, painted = 0;
    for (size_t i = 0; i < mask_.size(); ++i) {
        // Mask and pixels share the layer's size, so i is the same pixel in both.
        if (mask_[i] <= 127) continue;
        ++inside;
        painted += pixels_.rgba[i * 4 + 3] > threshold;
    }
    return inside == 0 ? 0 : static_cast<float>(static_cast<double>(painted) / static_cast<double>(inside));
}

} // namespace pp
