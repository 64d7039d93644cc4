#include "platform/image.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace pp {

void Image::setNativeSize() {
    if (sprite.size.x > 0 && sprite.size.y > 0) object().setSizeDelta(sprite.size);
}

Sprite Image::drawnSprite() const {
    if (material)
        if (std::optional<Sprite> main = material->texture(Material::mainTex)) return *main;
    return sprite;
}

namespace {
constexpr float pi = std::numbers::pi_v<float>;

// The point where a ray from the centre of the unit square at this angle meets its border.
Vec2 squareBorder(float angle) {
    float dx = std::cos(angle), dy = std::sin(angle);
    float m = std::max(std::abs(dx), std::abs(dy));
    return {0.5f + 0.5f * dx / m, 0.5f + 0.5f * dy / m};
}
} // namespace

void Image::populate(DrawList& list, const Affine& toCanvas, float alpha) const {
    const Sprite pic = drawnSprite();
    Rect r = object().localRect();
    if (preserveAspect && pic.size.x > 0 && pic.size.y > 0 && r.w > 0 && r.h > 0) {
        float s = std::min(r.w / pic.size.x, r.h / pic.size.y);
        float w = pic.size.x * s, h = pic.size.y * s;
        r = {r.x + (r.w - w) / 2, r.y + (r.h - h) / 2, w, h};
    }
    Color c = drawColor(alpha);
    if (c.a <= 0) return;
    float fill = clamp01(fillAmount);
    if (type == Type::Filled && fill <= 0) return;
    if (type == Type::Simple || fill >= 1 || fillMethod != FillMethod::Radial360) {
        float x0 = 0, x1 = 1, y0 = 0, y1 = 1;
        if (type == Type::Filled && fillMethod == FillMethod::Horizontal) {
            if (fillOrigin == 1)
                x0 = 1 - fill;
            else
                x1 = fill;
        } else if (type == Type::Filled && fillMethod == FillMethod::Vertical) {
            if (fillOrigin == 1)
                y0 = 1 - fill;
            else
                y1 = fill;
        }
        // The part of the rect and of the picture between those fractions.
        auto part = [](Rect whole, float u0, float v0, float u1, float v1) {
            float left = whole.x + u0 * whole.w, bottom = whole.y + v0 * whole.h;
            return Rect{left, bottom, whole.x + u1 * whole.w - left, whole.y + v1 * whole.h - bottom};
        };
        list.addRect(pic.texture, toCanvas, part(r, x0, y0, x1, y1), c, part(pic.uv, x0, y0, x1, y1));
        return;
    }

    // Radial: a fan from the centre, through the square's corners the sweep passes.
    auto vertex = [&](Vec2 u) { // from a point of the unit square
        Vec2 local{r.x + u.x * r.w, r.y + u.y * r.h};
        Vec2 uv{pic.uv.x + u.x * pic.uv.w, pic.uv.y + u.y * pic.uv.h};
        return DrawVertex{toCanvas.apply(local), uv, c};
    };
    static constexpr float originAngle[4] = {-pi / 2, 0, pi / 2, pi}; // bottom, right, top, left
    float start = originAngle[fillOrigin & 3];
    float dir = fillClockwise ? -1.0f : 1.0f;
    float sweep = fill * 2 * pi;
    DrawVertex fan[8];
    uint32_t n = 0;
    fan[n++] = vertex({0.5f, 0.5f});
    fan[n++] = vertex(squareBorder(start));
    // Corners lie at 45 + 90k degrees; add those strictly inside the sweep, in sweep order.
    float corners[4];
    int cn = 0;
    for (int k = 0; k < 4; ++k) {
        float corner = pi / 4 + k * pi / 2;
        float rel = std::fmod(dir * (corner - start), 2 * pi);
        if (rel < 0) rel += 2 * pi;
        if (rel > 0 && rel < sweep) corners[cn++] = rel;
    }
    for (int a = 1; a < cn; ++a) // insertion sort of at most four angles
        for (int b = a; b > 0 && corners[b - 1] > corners[b]; --b)
            std::swap(corners[b - 1], corners[b]);
    for (int k = 0; k < cn; ++k)
        fan[n++] = vertex(squareBorder(start + dir * corners[k]));
    fan[n++] = vertex(squareBorder(start + dir * sweep));
    list.addPolygon(pic.texture, fan, n);
}

} // namespace pp
