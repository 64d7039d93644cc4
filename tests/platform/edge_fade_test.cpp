#include "platform/edge_fade.h"
#include "platform/headless/harness.h"
#include "platform/ui_builder.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <utility>
#include <vector>

namespace pp::test {
namespace {

// An edge fade is plain bands, strongest at its edge `from` and fading to `end`, that tile its rect
// exactly: no gap or overlap between neighbours (which would show as a line once the realisation
// rounds them to pixels), the last band cut short where the band width does not divide the rect.
TEST(EdgeFade, BandsTileTheRectFadingFromTheirEdge) {
    using Edge = EdgeFade::Edge;
    struct Case {
        Edge from;
        float w, h, start, end;
    };
    const Case cases[] = {{Edge::Left, 102, 10, 1, 0},
                          {Edge::Right, 102, 10, 1, 0},
                          {Edge::Bottom, 10, 102, 0.5f, 0},
                          {Edge::Top, 10, 102, 0.2f, 0.8f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.from));
        Harness h([&](SceneManager& s) {
            s.registerScene("S", [&](Scene& scene) {
                Node g = Ui(scene).canvas("Canvas").child("Glow").size(c.w, c.h).at(0, 0);
                auto* fade = g.add<EdgeFade>();
                fade->color = {1, 1, 1, 0.8f};
                fade->from = c.from, fade->start = c.start, fade->end = c.end;
            });
        });
        ASSERT_TRUE(h.load("S"));
        h.frames(1);
        const Rect whole{540 - c.w / 2, 960 - c.h / 2, c.w, c.h};
        std::vector<DrawCommand> bands;
        for (const DrawCommand& d : h.engine().drawList().commands) {
            EXPECT_EQ(d.kind, DrawCommand::Kind::Rect);
            EXPECT_EQ(d.texture, 0u) << "no texture";
            bands.push_back(d);
        }
        ASSERT_EQ(bands.size(), 26u) << "25 bands of 4 and one of 2";

        // Each band as distances from the strong edge, in order inwards.
        auto span = [&](const Rect& r) -> std::pair<float, float> {
            switch (c.from) {
            case Edge::Left:
                return {r.x - whole.x, r.right() - whole.x};
            case Edge::Right:
                return {whole.right() - r.right(), whole.right() - r.x};
            case Edge::Bottom:
                return {r.y - whole.y, r.top() - whole.y};
            case Edge::Top:
                return {whole.top() - r.top(), whole.top() - r.y};
            }
            return {};
        };
        std::sort(bands.begin(), bands.end(),
                  [&](const DrawCommand& a, const DrawCommand& b) { return span(a.rect) < span(b.rect); });
        EXPECT_FLOAT_EQ(span(bands.front().rect).first, 0);
        EXPECT_FLOAT_EQ(span(bands.back().rect).second, 102);
        const bool across = c.from == Edge::Left || c.from == Edge::Right;
        for (size_t k = 0; k < bands.size(); ++k) {
            const Rect& r = bands[k].rect;
            auto [inner, outer] = span(r);
            if (k > 0) {
                EXPECT_EQ(inner, span(bands[k - 1].rect).second) << "band " << k << " meets the one before";
            }
            const Vec2 cross = across ? Vec2{r.y, r.h} : Vec2{r.x, r.w};
            EXPECT_EQ(cross, (across ? Vec2{whole.y, whole.h} : Vec2{whole.x, whole.w}))
                << "band " << k << " spans the rect";
            // The ramp's strength at the band's middle, times the colour's alpha.
            const float t = (inner + outer) / 2 / 102;
            EXPECT_NEAR(bands[k].color.a, 0.8f * (c.start + (c.end - c.start) * t), 1e-5f) << "band " << k;
        }
    }
}

} // namespace
} // namespace pp::test
