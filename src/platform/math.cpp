/*
 * Turns hex text into colours and builds, inverts and combines 2D transforms. Bad input gives a
 * fixed fallback instead of an error.
 */
#include "platform/math.h"

#include <cstring>
#include <numbers>

namespace pp {

namespace {
int hexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}
} // namespace

Color Color::hex(const char* text) {
    if (!text || text[0] != '#') return white();
    size_t n = std::strlen(text + 1);
    if (n != 6 && n != 8) return white();
    // Alpha starts opaque for the six-digit form: "#ff8000" fills only the first three, giving
    // 255, 128, 0, 255.
    int v[4] = {0, 0, 0, 255};
    for (size_t i = 0; i < n / 2; ++i) {
        int hi = hexDigit(text[1 + 2 * i]), lo = hexDigit(text[2 + 2 * i]);
        if (hi < 0 || lo < 0) return white();
        v[i] = hi * 16 + lo;
    }
    return rgba8(v[0], v[1], v[2], v[3]);
}

// Scales first, then rotates, then moves: with t (5, 0), 90 degrees and s (2, 1), the point (1, 0)
// goes to (2, 0), (0, 2) and at last (5, 2).
Affine Affine::trs(Vec2 t, float degrees, Vec2 s) {
    float r = degrees * std::numbers::pi_v<float> / 180.0f;
    float cs = std::cos(r), sn = std::sin(r);
    return {cs * s.x, sn * s.x, -sn * s.y, cs * s.y, t.x, t.y};
}

Affine Affine::inverse() const {
    float det = a * d - b * c;
    // A flattened transform, such as one with a zero scale, has no inverse; the result sends every
    // point to the origin.
    if (det == 0) return {0, 0, 0, 0, 0, 0};
    float id = 1.0f / det;
    Affine r{d * id, -b * id, -c * id, a * id, 0, 0};
    // Needs the inverted linear part already in r, since the old offset has to go back through it.
    r.tx = -(r.a * tx + r.c * ty);
    r.ty = -(r.b * tx + r.d * ty);
    return r;
}

Affine operator*(const Affine& m, const Affine& n) {
    return {m.a * n.a + m.c * n.b, m.b * n.a + m.d * n.b, m.a * n.c + m.c * n.d,
            m.b * n.c + m.d * n.d, m.a * n.tx + m.c * n.ty + m.tx, m.b * n.tx + m.d * n.ty + m.ty};
}

} // namespace pp
