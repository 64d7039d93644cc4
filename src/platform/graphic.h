#pragma once
// Base of everything a canvas draws (images, texts). A graphic with raycastTarget set takes touches
// inside its rect.
#include "platform/component.h"
#include "platform/draw_list.h"

namespace pp {

class Graphic : public Component {
public:
    Graphic() { uiRole_ = RoleGraphic; }
    Color color = Color::white();
    bool raycastTarget = true;

    // Extra tint from a button's press state (multiplies color when drawn).
    Color stateTint = Color::white();

    void setAlpha(float a) { color.a = a; }
    // Appends this graphic to the draw list; toCanvas maps its local space to canvas pixels.
    virtual void populate(DrawList& list, const Affine& toCanvas, float alpha) const = 0;
    virtual bool hitTest(Vec2 local) const { return object().localRect().contains(local); }

protected:
    Color drawColor(float alpha) const {
        Color c = color * stateTint;
        c.a *= alpha;
        return c;
    }
};

} // namespace pp
