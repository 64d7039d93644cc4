#pragma once
// The window and the reference canvas. The canvas is 1080 x 1920 reference pixels, portrait; the
// window shows it letterboxed at 9:16. Screen positions are window pixels, origin bottom-left, y up.
// World units are 100 reference pixels with the origin at the canvas centre, so the screen spans
// x in [-5.4, 5.4] and y in [-9.6, 9.6].
#include "platform/math.h"

namespace pp {

struct Screen {
    static constexpr float referenceWidth = 1080;
    static constexpr float referenceHeight = 1920;
    static constexpr float pixelsPerUnit = 100;

    int width = 1080;
    int height = 1920;

    // The part of the window the canvas covers (the rest is letterbox bars).
    Rect viewport() const;
    // Window pixels per reference pixel.
    float scaleFactor() const;
    // A window position clamped onto the visible canvas.
    Vec2 clampToViewport(Vec2 screen) const;

    // Conversions: screen <-> canvas (reference pixels, origin bottom-left) <-> world.
    Vec2 screenToCanvas(Vec2 screen) const;
    Vec2 canvasToScreen(Vec2 canvas) const;
    static Vec2 canvasToWorld(Vec2 canvas) {
        return {(canvas.x - referenceWidth / 2) / pixelsPerUnit, (canvas.y - referenceHeight / 2) / pixelsPerUnit};
    }
    static Vec2 worldToCanvas(Vec2 world) {
        return {world.x * pixelsPerUnit + referenceWidth / 2, world.y * pixelsPerUnit + referenceHeight / 2};
    }
    Vec2 screenToWorld(Vec2 screen) const { return canvasToWorld(screenToCanvas(screen)); }
    Vec2 worldToScreen(Vec2 world) const { return canvasToScreen(worldToCanvas(world)); }
};

} // namespace pp
