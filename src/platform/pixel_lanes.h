#pragma once
// Four pixels at a time for the paint and scratch layers' inner loops, on the compiler's vector
// types (SSE on x86, NEON on ARM, plain code elsewhere). Written out by hand because the
// compiler will not turn the per-pixel loops into vector code on its own: the clamps and the
// division in them are branches it may not speculate.
//
// Pixels are RGBA8 words read little-endian: red in the low byte, alpha in the high byte.
#include <bit>
#include <cstdint>
#include <cstring>

namespace pp::lanes {

static_assert(std::endian::native == std::endian::little, "pixels are read as little-endian words");

using F4 = float __attribute__((vector_size(16)));
using I4 = int32_t __attribute__((vector_size(16)));
using U4 = uint32_t __attribute__((vector_size(16)));
using B4 = uint8_t __attribute__((vector_size(4)));

inline constexpr F4 kLane{0, 1, 2, 3};

inline F4 select(I4 mask, F4 a, F4 b) {
    return std::bit_cast<F4>((mask & std::bit_cast<I4>(a)) | (~mask & std::bit_cast<I4>(b)));
}
inline U4 select(I4 mask, U4 a, U4 b) {
    const U4 m = std::bit_cast<U4>(mask);
    return (m & a) | (~m & b);
}
inline F4 max(F4 a, F4 b) { return select(a > b, a, b); }
inline F4 min(F4 a, F4 b) { return select(a < b, a, b); }
inline F4 toFloat(U4 v) { return __builtin_convertvector(std::bit_cast<I4>(v), F4); }
// Rounds 0..255.x to the nearest whole number.
inline U4 toByte(F4 v) { return std::bit_cast<U4>(__builtin_convertvector(v + 0.5f, I4)); }
// Rounds down (truncates) a non-negative value.
inline U4 toWhole(F4 v) { return std::bit_cast<U4>(__builtin_convertvector(v, I4)); }

// Loads n (1..4) pixels from p; lanes past n read as 0. A whole group is one 16-byte copy,
// which compiles to one load; the last group of a row goes pixel by pixel (a copy of variable
// length would be a call).
inline U4 loadPixels(const uint8_t* p, int n) {
    U4 v{0, 0, 0, 0};
    if (n == 4) {
        std::memcpy(&v, p, 16);
    } else {
        for (int i = 0; i < n; ++i) {
            uint32_t w;
            std::memcpy(&w, p + 4 * i, 4);
            v[i] = w;
        }
    }
    return v;
}
inline void storePixels(uint8_t* p, U4 v, int n) {
    if (n == 4) {
        std::memcpy(p, &v, 16);
    } else {
        for (int i = 0; i < n; ++i) {
            const uint32_t w = v[i];
            std::memcpy(p + 4 * i, &w, 4);
        }
    }
}

// Loads n (1..4) bytes (a mask's row) as 0..1; lanes past n read as 0.
inline F4 loadUnits(const uint8_t* p, int n) {
    B4 b{0, 0, 0, 0};
    if (n == 4) {
        std::memcpy(&b, p, 4);
    } else {
        for (int i = 0; i < n; ++i) b[i] = p[i];
    }
    return __builtin_convertvector(b, F4) * (1.0f / 255);
}

inline F4 alpha(U4 px) { return toFloat(px >> 24); }

// True when every lane of a comparison holds. (Read as two 64-bit lanes: the compiler keeps that
// in registers, where an array would go through memory.)
inline bool all(I4 mask) {
    using U2 = uint64_t __attribute__((vector_size(16)));
    const U2 m = std::bit_cast<U2>(mask);
    return (m[0] & m[1]) == ~uint64_t{0};
}

// Two channels per pixel as 16-bit halves of its word: (red, blue) or (green, alpha).
using U16 = uint16_t __attribute__((vector_size(16)));
inline U16 halves(U4 v) { return std::bit_cast<U16>(v); }
inline U4 words(U16 v) { return std::bit_cast<U4>(v); }

// Multiplies every channel of the pixels p by f/256, f being four 16-bit factors per lane packed
// as (red, blue) in `rb` and (green, alpha) in `ga`. Two channels go through each 16-bit
// multiply, so no step needs a 32-bit product.
inline U4 scale(U4 p, U16 rb, U16 ga) {
    const U4 low = U4{0, 0, 0, 0} + 0x00ff00ffu;
    const U16 prb = (halves(p & low) * rb + 128) >> 8;
    const U16 pga = (halves((p >> 8) & low) * ga + 128) >> 8;
    return (words(prb) & low) | (words(pga) & low) << 8;
}

// A source colour for over(): packed in the low three bytes of each lane, and split into the
// (red, blue) and (green, 0) halves mix() works on, which a colour stamp works out once.
struct Source {
    U4 rgb;
    U16 rb, g;
    static Source of(U4 rgb) {
        const U4 low = U4{0, 0, 0, 0} + 0x00ff00ffu;
        return {rgb, halves(rgb & low), halves((rgb >> 8) & low)};
    }
};

// Moves the colour channels of the pixels d towards s by k/256 (k 0..256 per lane); the alpha
// byte of the result is 0.
inline U4 mix(U4 d, const Source& s, U4 k) {
    const U4 low = U4{0, 0, 0, 0} + 0x00ff00ffu;
    const U4 nk = 256u - k;
    const U16 kk = halves(k | k << 16), nkk = halves(nk | nk << 16);
    const U16 rb = (s.rb * kk + halves(d & low) * nkk + 128) >> 8;
    const U16 g = (s.g * kk + halves((d >> 8) & 0xffu) * nkk + 128) >> 8;
    return (words(rb) & low) | (words(g) & 0xffu) << 8;
}

// Straight-alpha "over": a source colour with alpha `a` 0..255 over the pixels d. The source's
// share of the result is k = a / outAlpha (alphas as 0..1), and each channel moves from the old
// value towards the source by that share. Most groups take a short way without a division:
// under an opaque source, over empty pixels (a fresh layer), over pixels of the source's own
// colour (a stroke over its own fringe: only the alpha grows) and over opaque pixels. A lane
// whose source alpha is 0 keeps its pixel (k is 0 there, and so is the alpha's change).
inline U4 over(U4 d, const Source& s, F4 a) {
    if (all(a >= 255.0f)) return s.rgb | 0xff000000u;
    const U4 da8 = d >> 24;
    if (all(da8 == 0u)) return select(a > 0.0f, s.rgb | toByte(a) << 24, d);
    const bool sameColour = all((d & 0x00ffffffu) == s.rgb);
    if (all(da8 == 255u)) {
        if (sameColour) return d;
        return mix(d, s, toByte(a * (256.0f / 255))) | 0xff000000u;
    }
    const F4 ws = a * 255.0f, sum = ws + toFloat(da8) * (255.0f - a);
    const U4 outAlpha = toByte(sum * (1.0f / 255));
    if (sameColour) return s.rgb | outAlpha << 24;
    const F4 one{1, 1, 1, 1};
    return mix(d, s, toByte(ws * 256.0f / max(sum, one))) | outAlpha << 24;
}

} // namespace pp::lanes
