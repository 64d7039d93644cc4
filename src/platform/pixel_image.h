#pragma once
// RGBA8 pictures in memory, as the paint and scratch layers hold them and textures upload them.
//
// Pixel coordinates: x to the right, y down from the first stored row; pixel (x, y) covers the
// square [x, x+1) x [y, y+1), so its centre is (x + 0.5, y + 0.5). Colours are straight alpha.
#include <cstdint>
#include <vector>

#include "platform/math.h"

namespace pp {

struct Rgba8 {
    uint8_t r = 0, g = 0, b = 0, a = 0;
    friend bool operator==(Rgba8, Rgba8) = default;
    // Rounds each channel of a 0..1 colour to 0..255 (values outside 0..1 are clamped).
    static Rgba8 from(Color c);
    Color color() const { return Color::rgba8(r, g, b, a); }
};

// A rectangle of whole pixels: columns [x, x+w), rows [y, y+h). Empty when w or h is 0.
struct PixelRect {
    int x = 0, y = 0, w = 0, h = 0;
    bool empty() const { return w <= 0 || h <= 0; }
    int right() const { return x + w; }
    int bottom() const { return y + h; }
    // The smallest rectangle holding both; an empty side is ignored.
    PixelRect united(PixelRect o) const;
    friend bool operator==(PixelRect, PixelRect) = default;
};

struct PixelImage {
    int width = 0, height = 0;
    std::vector<uint8_t> rgba; // width * height * 4 bytes, row after row

    PixelImage() = default;
    // A picture filled with one colour; negative sizes give an empty picture.
    PixelImage(int w, int h, Rgba8 fill = {});

    bool empty() const { return width <= 0 || height <= 0; }
    bool contains(int x, int y) const { return x >= 0 && y >= 0 && x < width && y < height; }
    // Pixel access; (x, y) must lie inside the picture.
    Rgba8 pixel(int x, int y) const {
        const uint8_t* p = &rgba[(static_cast<size_t>(y) * width + x) * 4];
        return {p[0], p[1], p[2], p[3]};
    }
    void setPixel(int x, int y, Rgba8 c) {
        uint8_t* p = &rgba[(static_cast<size_t>(y) * width + x) * 4];
        p[0] = c.r;
        p[1] = c.g;
        p[2] = c.b;
        p[3] = c.a;
    }
    void fill(Rgba8 c);
    // True when the byte count matches the size (a picture built by hand can get this wrong).
    bool valid() const { return width >= 0 && height >= 0 && rgba.size() == static_cast<size_t>(width) * height * 4; }
};

} // namespace pp
