#pragma once
// A plain colour that fades across its rect: `start` strength (times the colour's alpha) at the
// edge `from`, running linearly to `end` at the opposite edge. It is drawn as untextured bands, so
// it holds no texture at any size; a gradient picture stretched over a large area would cost a
// copy as big as that area in a software renderer.
#include "platform/graphic.h"

namespace pp {

class EdgeFade : public Graphic {
public:
    enum class Edge { Left, Right, Bottom, Top };
    Edge from = Edge::Left;
    float start = 1, end = 0;
    // A band's width in local units; the last one takes what is left. Each band has the strength
    // the ramp has at its middle, so thinner bands step more finely.
    float band = 4;

    void populate(DrawList& list, const Affine& toCanvas, float alpha) const override;
};

} // namespace pp
