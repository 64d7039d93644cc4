#pragma once
// A picture that is scratched away: a soft round brush moved along the pointer's path lowers
// the alpha under it, the layer reports how much of the picture is gone, and a handler is called
// once when that passes a set fraction.
//
// The fraction is weighed by alpha: the alpha removed over the alpha the picture had, so a
// half-erased fringe counts half and faint pixels count little. It is kept up to date as pixels
// change, never by rescanning the picture. Coordinates are picture pixels (see pixel_image.h).
#include <cstdint>
#include <functional>
#include <utility>

#include "platform/math.h"
#include "platform/pixel_image.h"
#include "platform/soft_brush.h"

namespace pp {

class ScratchLayer {
public:
    ScratchLayer() = default;
    explicit ScratchLayer(PixelImage picture) { setPicture(std::move(picture)); }

    // Takes a new picture and starts over with it (as reset()). A picture whose bytes do not
    // match its size is refused with a logged error; one with nothing visible is logged and
    // counts as fully erased.
    void setPicture(PixelImage picture);
    const PixelImage& image() const { return pixels_; }       // the picture as scratched so far
    const PixelImage& original() const { return original_; }  // the picture as given
    Rgba8 pixel(int x, int y) const { return pixels_.contains(x, y) ? pixels_.pixel(x, y) : Rgba8{}; }
    int width() const { return pixels_.width; }
    int height() const { return pixels_.height; }

    // Erases under the brush at one point, or along a path with dabs a quarter radius apart
    // (a path drawn in pieces that join keeps its spacing, as on the paint layer).
    void scratch(Vec2 at, float radius, float hardness = 0.5f);
    void scratch(Vec2 from, Vec2 to, float radius, float hardness = 0.5f);

    // 0 untouched .. 1 all gone (1 also for a picture with nothing visible).
    float erasedFraction() const;

    // Calls the handler once, from the scratch call that brings the fraction to `fraction` or
    // past it (a threshold already passed fires on the next scratch call). Replaces any earlier
    // threshold and arms it anew. A fraction that is not a number is refused and logged.
    void setThreshold(float fraction, std::function<void()> handler);
    bool thresholdPassed() const { return fired_; }

    // The whole picture back, nothing erased, the threshold armed again, all of it changed.
    void reset();

    PixelRect dirtyRect() const { return dirty_; }
    PixelRect takeDirtyRect();

private:
    void erase(Vec2 centre, float radius);
    void checkThreshold();

    PixelImage original_;
    PixelImage pixels_;
    uint64_t visibleAlpha_ = 0; // sum of the original picture's alpha
    uint64_t erasedAlpha_ = 0;  // sum of the alpha taken away since
    SoftBrush brush_;
    float hardness_ = 0.5f; // of the scratch in progress
    BrushPath path_;
    PixelRect dirty_;
    float threshold_ = 1;
    std::function<void()> handler_;
    bool fired_ = false;
};

} // namespace pp
