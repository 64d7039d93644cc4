#pragma once
// A picture: a sprite with a tint, drawn whole or filled (horizontal, vertical or radial). With a
// material that fills "_MainTex", the material's picture is drawn instead of the sprite.
#include <memory>

#include "platform/graphic.h"
#include "platform/material.h"

namespace pp {

class Image : public Graphic {
public:
    enum class Type { Simple, Filled };
    enum class FillMethod { Horizontal, Vertical, Radial360 };
    // Horizontal: 0 left, 1 right. Vertical: 0 bottom, 1 top. Radial: 0 bottom, 1 right, 2 top, 3 left.
    Sprite sprite;
    Type type = Type::Simple;
    FillMethod fillMethod = FillMethod::Horizontal;
    int fillOrigin = 0;
    float fillAmount = 1;
    bool fillClockwise = true;
    bool preserveAspect = false;
    std::shared_ptr<Material> material; // shared by the images it re-skins; none by default

    // What is drawn: the material's "_MainTex" when it has one, else the sprite.
    Sprite drawnSprite() const;

    // Sizes the rect to the sprite's natural size.
    void setNativeSize();

    void populate(DrawList& list, const Affine& toCanvas, float alpha) const override;
};

} // namespace pp
