/*
 * Lowers the alpha of a working copy of the picture under a soft brush and keeps a running sum of
 * the alpha removed, so the erased fraction costs one division. Both scratch calls send the dabs
 * of their path to erase, then test the threshold once, after the whole stroke. The picture as
 * given is kept beside the copy, which lets a reset restore it.
 */
#include "platform/scratch_layer.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>

#include "platform/log.h"

namespace pp {

void ScratchLayer::setPicture(PixelImage picture) {
    if (!picture.valid()) {
        Log::error("scratch layer: picture " + std::to_string(picture.width) + "x" + std::to_string(picture.height) +
                   " with " + std::to_string(picture.rgba.size()) + " bytes is broken; the picture is unchanged");
        return;
    }
    original_ = std::move(picture);
    visibleAlpha_ = 0;
    for (size_t i = 3; i < original_.rgba.size(); i += 4) visibleAlpha_ += original_.rgba[i];
    if (visibleAlpha_ == 0) {
        Log::warning("scratch layer: picture " + std::to_string(original_.width) + "x" +
                     std::to_string(original_.height) + " has nothing visible; it counts as fully erased");
    }
    reset();
}

void ScratchLayer::reset() {
    pixels_ = original_;
    erasedAlpha_ = 0;
    fired_ = false;
    dirty_ = {0, 0, pixels_.width, pixels_.height};
    path_.cut();
}

void ScratchLayer::scratch(Vec2 at, float radius, float hardness) {
    hardness_ = hardness;
    path_.begin(at, [&](Vec2 c) { erase(c, radius); });
    checkThreshold();
}

void ScratchLayer::scratch(Vec2 from, Vec2 to, float radius, float hardness) {
    if (radius > 0 && std::isfinite(radius)) {
        hardness_ = hardness;
        // The picture grown by the radius on each side, since a dab centred further out cannot
        // reach a pixel. For a width of 100 and a radius of 40, x runs from -40 to 140.
        const Rect bounds{-radius, -radius, static_cast<float>(pixels_.width) + 2 * radius,
                          static_cast<float>(pixels_.height) + 2 * radius};
        // A radius of 40 puts the dabs 10 pixels apart; the floor of half a pixel keeps a tiny
        // brush from needing a huge number of them.
        path_.extend(from, to, std::max(radius * 0.25f, 0.5f), bounds, [&](Vec2 c) { erase(c, radius); });
    }
    // Runs even when the radius was refused, so a threshold that is already passed still fires.
    checkThreshold();
}

void ScratchLayer::erase(Vec2 centre, float radius) {
    if (pixels_.empty()) return;
    brush_.set(radius, hardness_);
    uint8_t* px = pixels_.rgba.data();
    const size_t w = static_cast<size_t>(pixels_.width);
    uint64_t removed = 0;
    const PixelRect touched = brush_.forEachRow(centre, pixels_.width, pixels_.height,
                                                [&](int y, int x0, int x1, float offsetX, float dy2) {
        using namespace lanes;
        const SoftBrush brush = brush_; // a local copy cannot alias the pixels: it stays in registers
        uint8_t* row = px + static_cast<size_t>(y) * w * 4;
        U4 rowRemoved{0, 0, 0, 0};
        // Four pixels at a time, with n cutting the last group short: x0 = 0 and x1 = 9 give
        // groups of 4, 4 and 2.
        for (int x = x0; x <= x1; x += 4) {
            const int n = std::min(4, x1 - x + 1);
            uint8_t* p = row + static_cast<size_t>(x) * 4;
            const U4 d = loadPixels(p, n);
            const U4 a = d >> 24;
            // Rounded down, so full coverage always reaches 0.
            const U4 kept = toWhole(alpha(d) * (1.0f - brush.coverage4(x, offsetX, dy2)));
            // Counts the loss after rounding, so the sum agrees with the stored pixels: alpha 200
            // under coverage 0.25 keeps 150 and adds 50.
            rowRemoved += a - kept;
            storePixels(p, (d & 0x00ffffffu) | kept << 24, n);
        }
        removed += rowRemoved[0] + rowRemoved[1] + rowRemoved[2] + rowRemoved[3];
    });
    erasedAlpha_ += removed;
    dirty_ = dirty_.united(touched);
}

float ScratchLayer::erasedFraction() const {
    if (visibleAlpha_ == 0) return 1;
    // Divided as doubles because the sums outgrow a float's exact whole numbers: 1000 x 1000
    // opaque pixels already sum to 255,000,000.
    return static_cast<float>(static_cast<double>(erasedAlpha_) / static_cast<double>(visibleAlpha_));
}

void ScratchLayer::setThreshold(float fraction, std::function<void()> handler) {
    // A NaN would pass through the clamp and make the "below threshold" test false, firing the
    // handler on the next scratch.
    if (std::isnan(fraction)) {
        Log::error("scratch layer: threshold is not a number; the threshold is unchanged");
        return;
    }
    threshold_ = std::clamp(fraction, 0.0f, 1.0f);
    handler_ = std::move(handler);
    fired_ = false;
}

void ScratchLayer::checkThreshold() {
    // Without a handler fired_ stays false, so thresholdPassed() does too, however much is erased.
    if (fired_ || !handler_ || erasedFraction() < threshold_) return;
    // Set before the call, so a handler that scratches again does not run itself again, and one
    // that resets the layer leaves it armed.
    fired_ = true;
    // Call a copy: the handler may set a new threshold, replacing the function that runs.
    auto handler = handler_;
    handler();
}

PixelRect ScratchLayer::takeDirtyRect() {
    PixelRect r = dirty_;
    dirty_ = {};
    return r;
}

} // namespace pp
