#include "platform/screen.h"

#include <algorithm>

namespace pp {

Rect Screen::viewport() const {
    float w = static_cast<float>(width), h = static_cast<float>(height);
    if (w <= 0 || h <= 0) return {0, 0, referenceWidth, referenceHeight};
    float scale = std::min(w / referenceWidth, h / referenceHeight);
    float vw = referenceWidth * scale, vh = referenceHeight * scale;
    return {(w - vw) / 2, (h - vh) / 2, vw, vh};
}

float Screen::scaleFactor() const { return viewport().w / referenceWidth; }

Vec2 Screen::clampToViewport(Vec2 p) const {
    Rect v = viewport();
    return {std::clamp(p.x, v.x, v.right()), std::clamp(p.y, v.y, v.top())};
}

Vec2 Screen::screenToCanvas(Vec2 p) const {
    Rect v = viewport();
    float s = v.w / referenceWidth;
    return {(p.x - v.x) / s, (p.y - v.y) / s};
}

Vec2 Screen::canvasToScreen(Vec2 c) const {
    Rect v = viewport();
    float s = v.w / referenceWidth;
    return {c.x * s + v.x, c.y * s + v.y};
}

} // namespace pp
