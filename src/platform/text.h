#pragma once
// A text in the game's font, laid out inside its rect by the realisation.
#include <string>

#include "platform/graphic.h"

namespace pp {

class Text : public Graphic {
public:
    Text() { raycastTarget = false; }
    std::string text;
    std::string font = "bold";
    float fontSize = 48;
    TextAlign alignment = TextAlign::Center;
    bool wrap = true;
    // A ring of outlineColor round each glyph, outlineWidth wide (0: none); labels on buttons use it.
    float outlineWidth = 0;
    Color outlineColor{0, 0, 0, 1};

    void populate(DrawList& list, const Affine& toCanvas, float alpha) const override;
};

} // namespace pp
