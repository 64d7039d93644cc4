/*
 * Fits the canvas to the window in two steps: first how much of the canvas is shown, then where
 * that part lies in the window. The conversions use both rects, so they agree on scale and offset.
 */
#include "platform/screen.h"

#include <algorithm>

namespace pp {

Rect Screen::shownCanvas() const {
    float w = static_cast<float>(width), h = static_cast<float>(height);
    float shownW = referenceWidth, shownH = referenceHeight;
    if (w > 0 && h > 0) {
        // Compares aspects without dividing. A 1200 x 1600 window is wider than the canvas and
        // shows 1920 * 1200 / 1600 = 1440 across, starting at x = -180.
        if (w * referenceHeight > h * referenceWidth)
            shownW = std::min(referenceHeight * w / h, widestWidth);
        else
            shownH = std::min(referenceWidth * h / w, tallestHeight);
    }
    return {(referenceWidth - shownW) / 2, (referenceHeight - shownH) / 2, shownW, shownH};
}

Rect Screen::viewport() const {
    float w = static_cast<float>(width), h = static_cast<float>(height);
    Rect shown = shownCanvas();
    // A window without size gets a scale of 1, so the conversions never divide by zero.
    if (w <= 0 || h <= 0) return {0, 0, shown.w, shown.h};
    float scale = std::min(w / shown.w, h / shown.h);
    float vw = shown.w * scale, vh = shown.h * scale;
    return {(w - vw) / 2, (h - vh) / 2, vw, vh};
}

float Screen::scaleFactor() const {
    return viewport().w / shownCanvas().w;
}

Vec2 Screen::clampToViewport(Vec2 p) const {
    Rect v = viewport();
    return {std::clamp(p.x, v.x, v.right()), std::clamp(p.y, v.y, v.top())};
}

Vec2 Screen::screenToCanvas(Vec2 p) const {
    Rect v = viewport(), shown = shownCanvas();
    float s = v.w / shown.w;
    return {(p.x - v.x) / s + shown.x, (p.y - v.y) / s + shown.y};
}

Vec2 Screen::canvasToScreen(Vec2 c) const {
    Rect v = viewport(), shown = shownCanvas();
    float s = v.w / shown.w;
    return {(c.x - shown.x) * s + v.x, (c.y - shown.y) * s + v.y};
}

} // namespace pp
