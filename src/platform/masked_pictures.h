#pragma once
// Pictures composed at run time: a pattern cut to the silhouette of a mask picture (its alpha),
// with an overlay drawn over it. Many looks of one shape (a pouch in each of its fabrics) come from
// a few pictures this way instead of a file for every pair.
//
//   auto* pictures = card.add<MaskedPictures>();
//   Sprite look = pictures->compose(sprite("fabric_3"), sprite("pouch_shape_1"), sprite("pouch_trim_1"));
//   image->sprite = look; // natural size: the mask's
//
// A composed picture is a dynamic texture: it costs nothing until it is first drawn, when its
// pixels are made from the catalog pictures (Engine::picturePixels). Only the pictures drawn most
// recently keep their pixels; the others give them back and make them again if asked, so a set of
// hundreds holds the memory of a few. The pattern and the overlay are stretched over the mask.
// Everything composed here goes away with the component.
#include "platform/component.h"
#include "platform/draw_list.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace pp {

class MaskedPictures : public Component {
public:
    MaskedPictures();
    ~MaskedPictures() override;

    // How many composed pictures keep their pixels at once.
    size_t keepPixels = 12;

    // The pattern inside the mask's silhouette, the overlay (optional) over it. The sprite's
    // natural size is the mask's.
    Sprite compose(Sprite pattern, Sprite mask, Sprite overlay = {});
    size_t size() const { return pictures_.size(); }

    // The pixels behind a sprite composed here, made now if need be; null for any other sprite.
    const PixelImage* pixelsOf(const Sprite& sprite);
    // The pattern a picture composed here was cut from; 0 for any other texture.
    TextureId patternOf(TextureId composed) const;
    // How many composed pictures hold pixels right now.
    size_t holdingPixels() const;

private:
    class Picture;
    friend class Picture;
    void touched(Picture& picture);

    std::vector<std::unique_ptr<Picture>> pictures_;
    uint64_t useClock_ = 0;
};

} // namespace pp
