/*
 * Builds textures on demand by cutting a pattern to a mask's alpha and laying an overlay on top.
 * Composing only registers a picture and returns a sprite with its id; the pixels are made when
 * they are first asked for. Each such request also stamps the picture with a rising use counter
 * and makes the pictures used longest ago drop their pixels until the budget is met. A dropped
 * picture keeps its id and sources, so it can be made again.
 */
#include "platform/masked_pictures.h"

#include "platform/engine.h"
#include "platform/log.h"

#include <algorithm>
#include <cmath>

namespace pp {

namespace {
// A's pixel for B's pixel (x, y) when A is stretched over B: the nearest by pixel centres.
int sampleAt(int x, int from, int to) {
    // Going from 4 pixels to 2, x = 1 gives 1.5 * 2 / 4 = 0.75, so 0, and x = 2 gives 1.25, so 1.
    // The clamp keeps a rounded-up result inside the source.
    int s =
        static_cast<int>((static_cast<float>(x) + 0.5f) * static_cast<float>(to) / static_cast<float>(from));
    return std::clamp(s, 0, to - 1);
}

// src over dst, straight alpha.
Rgba8 over(Rgba8 src, Rgba8 dst) {
    // Besides saving work, these two exits leave only a source alpha above zero, so the division
    // by a below cannot be by zero.
    if (src.a == 255 || dst.a == 0) return src;
    if (src.a == 0) return dst;
    float sa = src.a / 255.0f, da = dst.a / 255.0f;
    float a = sa + da * (1 - sa);
    auto mix = [&](uint8_t s, uint8_t d) {
        // Colours are weighted by their alpha and divided by the resulting one, as straight alpha
        // needs: white at alpha 128 over opaque black gives grey 128 at alpha 255.
        return static_cast<uint8_t>(std::lround((s * sa + d * da * (1 - sa)) / a));
    };
    return {mix(src.r, dst.r), mix(src.g, dst.g), mix(src.b, dst.b),
            static_cast<uint8_t>(std::lround(a * 255))};
}
} // namespace

// One composed picture, registered under its id for exactly as long as it lives. The owner is held
// by reference and must outlive it.
class MaskedPictures::Picture : public DynamicTexture {
public:
    Picture(MaskedPictures& owner, Sprite pattern, Sprite mask, Sprite overlay)
        : owner_(owner), pattern_(pattern), mask_(mask), overlay_(overlay) {
        id_ = registerDynamicTexture(this);
    }
    ~Picture() override { unregisterDynamicTexture(id_); }

    TextureId id() const { return id_; }
    TextureId pattern() const { return pattern_.texture; }
    Vec2 size() const { return mask_.size; }
    uint64_t lastUse = 0;

    const PixelImage& pixels() const override {
        if (pixels_.empty()) compose();
        // Called after composing, so this picture counts towards the budget, and touched() never
        // releases the one it is given. The returned reference therefore has its pixels now, but a
        // later request for another picture may empty it.
        owner_.touched(const_cast<Picture&>(*this));
        return pixels_;
    }
    // The whole picture once; a picture made again after giving its pixels back is the same.
    PixelRect takeChanged() override {
        if (reported_) return {};
        reported_ = true;
        Vec2 s = mask_.size;
        return {0, 0, std::max(1, static_cast<int>(s.x)), std::max(1, static_cast<int>(s.y))};
    }
    bool holdsPixels() const { return !pixels_.empty(); }
    void release() { pixels_ = PixelImage(); }

private:
    void compose() const {
        Engine& engine = owner_.engine();
        auto mask = engine.picturePixels(mask_.texture);
        if (!mask || !mask->valid()) {
            if (!warned_)
                Log::error("cannot read the mask picture \"" + textureName(mask_.texture) +
                           "\"; its composed picture stays empty");
            warned_ = true;
            // At least 1 by 1, so the blank image does not count as empty and the next request
            // does not try to compose again while it is kept.
            pixels_ = PixelImage(std::max(1, static_cast<int>(mask_.size.x)),
                                 std::max(1, static_cast<int>(mask_.size.y)));
            return;
        }
        auto pattern = pattern_.valid() ? engine.picturePixels(pattern_.texture) : nullptr;
        auto overlay = overlay_.valid() ? engine.picturePixels(overlay_.texture) : nullptr;
        if (pattern && !pattern->valid()) pattern = nullptr;
        if (overlay && !overlay->valid()) overlay = nullptr;
        const int w = mask->width, h = mask->height;
        pixels_ = PixelImage(w, h);
        for (int y = 0; y < h; ++y) {
            int py = pattern ? sampleAt(y, h, pattern->height) : 0;
            int oy = overlay ? sampleAt(y, h, overlay->height) : 0;
            for (int x = 0; x < w; ++x) {
                // Without a pattern the silhouette shows plain white, so a missing fabric is seen.
                Rgba8 c =
                    pattern ? pattern->pixel(sampleAt(x, w, pattern->width), py) : Rgba8{255, 255, 255, 255};
                // Adding 127 rounds to the nearest value: alpha 200 under mask alpha 128 gives
                // 25727 / 255, so 100. The overlay comes after this cut, so it can also show
                // outside the silhouette.
                c.a = static_cast<uint8_t>((c.a * mask->pixel(x, y).a + 127) / 255);
                if (overlay) c = over(overlay->pixel(sampleAt(x, w, overlay->width), oy), c);
                pixels_.setPixel(x, y, c);
            }
        }
    }

    MaskedPictures& owner_;
    Sprite pattern_, mask_, overlay_;
    TextureId id_ = 0;
    // Mutable because pixels() is const yet fills this cache.
    mutable PixelImage pixels_;
    mutable bool warned_ = false;
    bool reported_ = false;
};

MaskedPictures::MaskedPictures() = default;
MaskedPictures::~MaskedPictures() = default;

// Every call adds a new picture, even for sprites composed before, so callers should keep the
// result. The pictures are held by pointer because each registers its own address, which must not
// change when the vector grows.
Sprite MaskedPictures::compose(Sprite pattern, Sprite mask, Sprite overlay) {
    pictures_.push_back(std::make_unique<Picture>(*this, pattern, mask, overlay));
    const Picture& p = *pictures_.back();
    return Sprite{p.id(), {0, 0, 1, 1}, p.size()};
}

TextureId MaskedPictures::patternOf(TextureId composed) const {
    for (const auto& p : pictures_)
        if (p->id() == composed) return p->pattern();
    return 0;
}

const PixelImage* MaskedPictures::pixelsOf(const Sprite& sprite) {
    for (const auto& p : pictures_)
        if (p->id() == sprite.texture) return &p->pixels();
    return nullptr;
}

size_t MaskedPictures::holdingPixels() const {
    return static_cast<size_t>(
        std::count_if(pictures_.begin(), pictures_.end(), [](const auto& p) { return p->holdsPixels(); }));
}

void MaskedPictures::touched(Picture& picture) {
    picture.lastUse = ++useClock_;
    // Beyond the budget the picture used longest ago gives its pixels back.
    while (holdingPixels() > std::max<size_t>(keepPixels, 1)) {
        Picture* oldest = nullptr;
        for (const auto& p : pictures_)
            if (p->holdsPixels() && p.get() != &picture && (!oldest || p->lastUse < oldest->lastUse))
                oldest = p.get();
        if (!oldest) break;
        oldest->release();
    }
}

} // namespace pp
