/*
 * Turns a text component into one draw-list entry, or none when there is nothing to see.
 */
#include "platform/text.h"

namespace pp {

void Text::populate(DrawList& list, const Affine& toCanvas, float alpha) const {
    if (text.empty()) return;
    Color c = drawColor(alpha);
    if (c.a <= 0) return;
    DrawText t;
    t.text = text;
    t.font = font;
    t.size = fontSize;
    t.color = c;
    t.align = alignment;
    t.wrap = wrap;
    t.outline = outlineWidth;
    t.outlineColor = outlineColor;
    // The outline fades with the text: outline alpha 1 at text alpha 0.5 gives 0.5.
    t.outlineColor.a *= c.a;
    t.rect = object().localRect();
    t.toCanvas = toCanvas;
    list.addText(t);
}

} // namespace pp
