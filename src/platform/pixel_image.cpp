/*
 * Converts float colours to bytes, joins pixel rectangles by their outer edges, and allocates
 * pictures that the constructor then colours through fill().
 */
#include "platform/pixel_image.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace pp {

namespace {
uint8_t channel8(float v) {
    if (!(v > 0)) return 0; // also catches NaN
    if (v >= 1) return 255;
    // Rounds to nearest: 0.5 gives 127.5, stored as 128.
    return static_cast<uint8_t>(std::lround(v * 255.0f));
}
} // namespace

Rgba8 Rgba8::from(Color c) { return {channel8(c.r), channel8(c.g), channel8(c.b), channel8(c.a)}; }

PixelRect PixelRect::united(PixelRect o) const {
    if (o.empty()) return *this;
    if (empty()) return o;
    int x0 = std::min(x, o.x), y0 = std::min(y, o.y);
    int x1 = std::max(right(), o.right()), y1 = std::max(bottom(), o.bottom());
    return {x0, y0, x1 - x0, y1 - y0};
}

PixelImage::PixelImage(int w, int h, Rgba8 fillColor) {
    // Leaves both sides 0 and no bytes, so valid() still holds.
    if (w <= 0 || h <= 0) return;
    width = w;
    height = h;
    // Widened first, so the product is not computed in int, where it could overflow.
    rgba.resize(static_cast<size_t>(w) * h * 4);
    fill(fillColor);
}

void PixelImage::fill(Rgba8 c) {
    const uint8_t pixel[4] = {c.r, c.g, c.b, c.a};
    // A trailing partial pixel in a hand-built buffer is left alone, not overrun.
    for (size_t i = 0; i + 3 < rgba.size(); i += 4) std::memcpy(&rgba[i], pixel, 4);
}

} // namespace pp
