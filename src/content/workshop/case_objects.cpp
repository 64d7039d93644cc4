#include "content/workshop/case_objects.h"

#include "content/casemaking/line_art.h"
#include "content/workshop/case_layouts.h"
#include "platform/asset_catalog.h"
#include "platform/collider.h"
#include "platform/material.h"
#include "platform/paint_surface.h"
#include "platform/rigidbody.h"

#include <algorithm>
#include <memory>
#include <string>

namespace pp::workshop {

namespace {
namespace layout = workshop_layout;

constexpr float side = 400; // the raw case and its layers
constexpr float spotSize = 90, spotReach = 80;

std::string numbered(const char* stem, int k) {
    return stem + std::to_string(k);
}

// The spots to spray: the shape's path, and past its end points inside the wet patches (which lie
// inside the outline) as far as can be from every spot placed (the bench's eight-spot cleaner).
std::vector<Vec2> spotPoints(int shape, int count) {
    std::vector<Vec2> points;
    for (const Vec2& p : layout::spots[shape])
        if (static_cast<int>(points.size()) < count) points.push_back(p);
    while (static_cast<int>(points.size()) < count) {
        Vec2 best = layout::patches[shape][0].centre;
        float bestGap = -1;
        for (int i = 0; i < layout::patchCount[shape]; ++i) {
            const layout::Patch& patch = layout::patches[shape][i];
            for (float fx : {-0.3f, 0.0f, 0.3f})
                for (float fy : {-0.3f, 0.0f, 0.3f}) {
                    Vec2 c = patch.centre + patch.size * Vec2{fx, fy};
                    float gap = 1e9f;
                    for (Vec2 p : points)
                        gap = std::min(gap, (c - p).length());
                    if (gap > bestGap) bestGap = gap, best = c;
                }
        }
        points.push_back(best);
    }
    return points;
}

// A patch the air gun dries: tagged "Dry", a box the gun's nozzle meets, a body that stays put.
void addPatches(Node wet, int shape) {
    for (int i = 0; i < layout::patchCount[shape]; ++i) {
        const layout::Patch& p = layout::patches[shape][i];
        Node patch = wet.child("Dry").size(p.size.x, p.size.y).at(p.centre.x, p.centre.y).tag("Dry");
        auto* box = patch.add<BoxCollider>();
        box->isTrigger = true;
        box->size = p.size;
        patch.add<Rigidbody>()->type = BodyType::Static;
    }
}
} // namespace

Node rawCase(Node parent, std::string name, int shape) {
    Sprite raw = sprite(numbered("line_case_", shape));
    Node c = parent.image(std::move(name), raw).size(side, side).raycast(false);
    auto look = std::make_shared<Material>();
    look->setTexture(Material::mainTex, raw);
    c.get<Image>()->material = std::move(look);
    return c;
}

void addSpots(Node into, int shape, int count) {
    int i = 0;
    for (Vec2 at : spotPoints(shape, count)) {
        Node spot = into.child("Water").size(spotSize, spotSize).at(at.x, at.y);
        auto* box = spot.add<BoxCollider>();
        box->isTrigger = true;
        box->size = {spotReach, spotReach};
        Node marker = making::picture(spot, "Marker", "ws_spot", spotSize, spotSize);
        Clip& pulse = making::anim(marker)->add({.id = "Pulse", .length = 1.0f, .loop = true});
        pulse.track("", TrackProperty::Scale).keys = {
            {0, {1, 1, 1}, Ease::InOutSine}, {0.5f, {1.12f, 1.12f, 1}, Ease::InOutSine}, {1.0f, {1, 1, 1}}};
        marker.get<PresetAnimation>()->playOnStart = "Pulse";
        if (i++ > 0) spot.hidden();
    }
}

CaseParts buildCases(Node area) {
    CaseParts parts;
    for (int k = 0; k < 6; ++k) {
        Node c = rawCase(area, numbered("Case", k), k).hidden();
        // Paint goes on over the raw case, inside its outline, under the layers below.
        c.add<PaintSurface>();
        Node dirt = making::picture(c, "Dirt", numbered("ws_dirt_", k), side, side);
        Node dust = making::picture(dirt, "Dust", numbered("ws_dust_", k), side, side);
        Node wet = making::picture(c, "Wet", numbered("ws_wet_", k), side, side).hidden();
        addPatches(wet, k);
        Node spots = c.child("Spots").size(side, side).hidden();
        addSpots(spots, k, static_cast<int>(std::size(layout::spots[k])));
        // Once a look is applied the trim lies over the paint, as on the order card.
        parts.trim.push_back(making::picture(c, "Trim", numbered("pouch_trim_", k), side, side).hidden());
        parts.cases.push_back(c);
        parts.dust.push_back(dust);
        parts.wet.push_back(wet);
        parts.spots.push_back(spots);
    }
    return parts;
}

} // namespace pp::workshop
