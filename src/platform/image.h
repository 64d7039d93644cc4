#pragma once
// A picture: a sprite with a tint, drawn whole or filled (horizontal, vertical or radial).
#include "platform/graphic.h"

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

    // Sizes the rect to the sprite's natural size.
    void setNativeSize();

    void populate(DrawList& list, const Affine& toCanvas, float alpha) const override;
};

} // namespace pp
