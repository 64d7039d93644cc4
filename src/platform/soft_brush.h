#pragma once
// The round brush shared by the paint and scratch layers: its coverage, the rows of pixels one
// stamp touches, and the spacing of stamps along a path.
//
// Coverage is full inside the core (hardness x radius) and falls to 0 at the rim along a
// smoothstep of the squared distance. Working in squared distance costs no square root and no
// table look-up per pixel, and the formula has no branches, so it runs four pixels at a time.
#include <algorithm>
#include <cmath>

#include "platform/math.h"
#include "platform/pixel_image.h"
#include "platform/pixel_lanes.h"

namespace pp {

class SoftBrush {
public:
    SoftBrush() { set(1, 0.5f); }

    // Radius in pixels; hardness 0..1 is the part of the radius at full strength (values outside
    // are clamped; 1 is a hard disc).
    void set(float radius, float hardness);
    float radius() const { return radius_; }

    // Coverage 0..1 at a squared distance from the centre.
    float coverage(float distanceSquared) const {
        const float s = std::min(std::max((distanceSquared * inverseRadius2_ - core2_) * inverseFall_, 0.0f), 1.0f);
        return 1 - s * s * (3 - 2 * s);
    }
    // The same for four pixels of one row: x is the first one's column, lanes the next three.
    lanes::F4 coverage4(int x, float offsetX, float dy2) const {
        const lanes::F4 dx = lanes::kLane + (static_cast<float>(x) + offsetX);
        const lanes::F4 zero{0, 0, 0, 0}, one{1, 1, 1, 1};
        const lanes::F4 s = lanes::min(lanes::max((dx * dx + dy2) * inverseRadius2_ - core2_, zero) * inverseFall_, one);
        return 1.0f - s * s * (3.0f - 2.0f * s);
    }

    // Calls row(y, x0, x1, offsetX, dy2) for each row of a width x height image with pixel
    // centres inside the disc at `centre`: columns x0..x1, where pixel x lies (x + offsetX) from
    // the centre across and sqrt(dy2) down. Returns the rectangle visited (empty when none); a
    // radius that is not positive or a centre that is not finite visits nothing.
    template <class Row>
    PixelRect forEachRow(Vec2 centre, int width, int height, Row&& row) const;

private:
    static int clampedFloor(float v, int lo, int hi) {
        return v <= static_cast<float>(lo) ? lo : v >= static_cast<float>(hi) ? hi : static_cast<int>(std::floor(v));
    }
    static int clampedCeil(float v, int lo, int hi) {
        return v <= static_cast<float>(lo) ? lo : v >= static_cast<float>(hi) ? hi : static_cast<int>(std::ceil(v));
    }

    float radius_ = 1;
    float inverseRadius2_ = 1;
    float core2_ = 0.25f;     // (hardness)^2: where the fall begins, as a squared fraction of the radius
    float inverseFall_ = 1;   // 1 / (1 - core2_)
};

// Lays dabs along a path made of pieces, one spacing apart. A piece that starts where the last
// one ended continues the spacing, so a path drawn one frame at a time gets even dabs instead of
// a doubled dab at every frame's joint. Only dabs inside the bounds are laid, so a wild pointer
// position costs nothing.
class BrushPath {
public:
    // Starts a new path with a dab at `at`.
    template <class Dab>
    void begin(Vec2 at, Dab&& dab) {
        dab(at);
        end_ = at;
        sinceDab_ = 0;
        open_ = true;
    }
    // Extends the path from `from` to `to` with dabs every `spacing`; `bounds` is the rectangle
    // a dab's centre must lie in to reach the image (the image grown by the brush radius).
    template <class Dab>
    void extend(Vec2 from, Vec2 to, float spacing, Rect bounds, Dab&& dab);
    // The next piece starts a new path even if it begins where the last one ended.
    void cut() { open_ = false; }

private:
    Vec2 end_;
    float sinceDab_ = 0; // distance walked since the last dab
    bool open_ = false;
};

// ---- implementation of the templates ----

template <class Row>
PixelRect SoftBrush::forEachRow(Vec2 centre, int width, int height, Row&& row) const {
    const float radius = radius_;
    if (!(radius > 0) || !std::isfinite(radius) || !std::isfinite(centre.x) || !std::isfinite(centre.y)) return {};
    const float r2 = radius * radius;
    // Pixel centres (y + 0.5) inside [cy - r, cy + r].
    const int y0 = clampedCeil(centre.y - radius - 0.5f, 0, height);
    const int y1 = clampedFloor(centre.y + radius - 0.5f, -1, height - 1);
    int minX = width, maxX = -1, minY = height, maxY = -1;
    for (int y = y0; y <= y1; ++y) {
        const float dy = static_cast<float>(y) + 0.5f - centre.y;
        const float dy2 = dy * dy;
        const float rest = r2 - dy2;
        if (rest < 0) continue;
        const float half = std::sqrt(rest);
        const int x0 = clampedCeil(centre.x - half - 0.5f, 0, width);
        const int x1 = clampedFloor(centre.x + half - 0.5f, -1, width - 1);
        if (x0 > x1) continue;
        row(y, x0, x1, 0.5f - centre.x, dy2);
        minX = std::min(minX, x0);
        maxX = std::max(maxX, x1);
        minY = std::min(minY, y);
        maxY = y;
    }
    if (maxX < minX || maxY < minY) return {};
    return {minX, minY, maxX - minX + 1, maxY - minY + 1};
}

template <class Dab>
void BrushPath::extend(Vec2 from, Vec2 to, float spacing, Rect bounds, Dab&& dab) {
    if (!std::isfinite(from.x) || !std::isfinite(from.y) || !std::isfinite(to.x) || !std::isfinite(to.y) ||
        !(spacing > 0)) {
        return;
    }
    double walked = 0; // distance since the last dab at `from`
    if (open_ && from == end_) {
        walked = sinceDab_;
    } else if (bounds.contains(from)) {
        dab(from);
    }
    end_ = to;
    open_ = true;

    const double dx = static_cast<double>(to.x) - from.x, dy = static_cast<double>(to.y) - from.y;
    const double length = std::sqrt(dx * dx + dy * dy);
    // Distance along the piece of its first dab (0 when the spacing shrank since the last dab).
    const double first = std::max(spacing - walked, 0.0);
    if (length <= 0 || first > length) {
        sinceDab_ = static_cast<float>(walked + length);
        return;
    }
    const double count = std::floor((length - first) / spacing); // dabs after the first
    sinceDab_ = static_cast<float>(length - (first + count * spacing));

    // Clip the piece to the bounds (parametric, t in 0..1) so dabs outside are never visited.
    double t0 = 0, t1 = 1;
    auto clip = [&](double p, double q) {
        if (p == 0) return q >= 0;
        const double t = q / p;
        if (p < 0) t0 = std::max(t0, t);
        else t1 = std::min(t1, t);
        return t0 <= t1;
    };
    if (!clip(-dx, from.x - bounds.x) || !clip(dx, bounds.right() - from.x) || !clip(-dy, from.y - bounds.y) ||
        !clip(dy, bounds.top() - from.y)) {
        return;
    }
    const double kFirst = std::max(0.0, std::ceil((t0 * length - first) / spacing));
    const double kLast = std::min(count, std::floor((t1 * length - first) / spacing));
    for (double k = kFirst; k <= kLast; k += 1) {
        const double t = (first + k * spacing) / length;
        dab(Vec2{static_cast<float>(from.x + dx * t), static_cast<float>(from.y + dy * t)});
    }
}

} // namespace pp
