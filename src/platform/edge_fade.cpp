#include "platform/edge_fade.h"

#include <algorithm>
#include <cmath>

namespace pp {

void EdgeFade::populate(DrawList& list, const Affine& toCanvas, float alpha) const {
    const Rect r = object().localRect();
    const Color c = drawColor(alpha);
    const bool across = from == Edge::Left || from == Edge::Right;
    const float length = across ? r.w : r.h;
    if (c.a <= 0 || !(length > 0) || !(band > 0)) return;
    // Band edges are measured from the strong edge; neighbours share the same computed edge, so
    // they meet without a gap or an overlap once rounded to pixels.
    const bool backwards = from == Edge::Right || from == Edge::Top;
    const float origin = backwards ? (across ? r.right() : r.top()) : (across ? r.x : r.y);
    const float sign = backwards ? -1.0f : 1.0f;
    const int count = static_cast<int>(std::ceil(length / band));
    for (int k = 0; k < count; ++k) {
        const float inner = static_cast<float>(k) * band;
        const float outer = std::min(length, static_cast<float>(k + 1) * band);
        const float t = (inner + outer) / 2 / length;
        Color shade = c;
        shade.a *= start + (end - start) * t;
        if (shade.a <= 0) continue;
        const float a = origin + sign * inner, b = origin + sign * outer;
        const float lo = std::min(a, b), size = std::abs(b - a);
        const Rect part = across ? Rect{lo, r.y, size, r.h} : Rect{r.x, lo, r.w, size};
        list.addRect(0, toCanvas, part, shade);
    }
}

} // namespace pp
