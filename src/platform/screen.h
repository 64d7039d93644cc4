#pragma once
// The window and the reference canvas. The canvas is 1080 x 1920 reference pixels, portrait, and
// the window always shows it whole. A window of another aspect shows more than the canvas: up to
// 1440 px across (3:4) or 2520 px high (9:21), centred on it, which is where backgrounds bleed and
// edge-anchored UI goes; past those aspects the rest is bars. Screen positions are window pixels,
// origin bottom-left, y up. Canvas positions are reference pixels from the reference canvas's
// bottom-left corner (the shown part can start below and left of it). World units are 100
// reference pixels with the origin at the canvas centre, so the reference canvas spans x in
// [-5.4, 5.4] and y in [-9.6, 9.6].
#include "platform/math.h"

namespace pp {

struct Screen {
    static constexpr float referenceWidth = 1080;
    static constexpr float referenceHeight = 1920;
    static constexpr float pixelsPerUnit = 100;
    // The widest (3:4) and the tallest (9:21) part of the canvas a window shows.
    static constexpr float widestWidth = 1440;
    static constexpr float tallestHeight = 2520;

    int width = 1080;
    int height = 1920;

    // The part of the canvas the window shows, in canvas positions: the reference canvas grown
    // across or up to the window's aspect, within 3:4 to 9:21.
    Rect shownCanvas() const;
    // The part of the window the shown canvas covers (the rest is bars).
    Rect viewport() const;
    // Window pixels per reference pixel.
    float scaleFactor() const;
    // A window position clamped onto the shown canvas.
    Vec2 clampToViewport(Vec2 screen) const;

    // Conversions: screen <-> canvas (reference pixels, origin bottom-left) <-> world.
    Vec2 screenToCanvas(Vec2 screen) const;
    Vec2 canvasToScreen(Vec2 canvas) const;
    static Vec2 canvasToWorld(Vec2 canvas) {
        return {(canvas.x - referenceWidth / 2) / pixelsPerUnit,
                (canvas.y - referenceHeight / 2) / pixelsPerUnit};
    }
    static Vec2 worldToCanvas(Vec2 world) {
        return {world.x * pixelsPerUnit + referenceWidth / 2, world.y * pixelsPerUnit + referenceHeight / 2};
    }
    Vec2 screenToWorld(Vec2 screen) const { return canvasToWorld(screenToCanvas(screen)); }
    Vec2 worldToScreen(Vec2 world) const { return canvasToScreen(worldToCanvas(world)); }
};

} // namespace pp
