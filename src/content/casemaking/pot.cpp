/*
 * Builds the pot as a draggable picture with solid walls, a trigger across its opening and layers
 * for what it holds. The melt, the place for counted pieces and the front glass are added in that
 * order, so the glass lies over the contents. The drag limits come from the config, and PotTrigger
 * is told where the pieces go.
 */
#include "content/casemaking/pot.h"

#include "casemaking/my_drag_script.h"
#include "content/casemaking/line_art.h"
#include "content/config.h"
#include "platform/asset_catalog.h"
#include "platform/collider.h"

#include <string>
#include <vector>

namespace pp::making {

namespace {
namespace line = config::line;

void dragWithinTheBox(Node pot, Canvas* surface) {
    auto* drag = pot.add<MyDragScript>();
    drag->canvas = surface;
    drag->ClampType = MyDragScript::Clamping::Clamp;
    drag->HeldSortOrder = line::heldLayer; // drawn over the bowl, the oven and its door while held
    drag->X1 = line::dragBox.x;
    drag->X2 = line::dragBox.right();
    drag->Y1 = line::dragBox.y;
    drag->Y2 = line::dragBox.top();
}

// A squash and wobble on the pot as it lands.
void potAnimations(Node pot) {
    auto* landing = anim(pot);
    // Both ids get the same motion. It ends at scale 1, so playing it again and again does not
    // change the pot's size.
    for (const char* id : {"In", "Out"}) {
        Clip& c = landing->add({.id = id, .length = 0.35f});
        c.track("", TrackProperty::Scale).keys = {{0, {1.08f, 0.92f, 1}, Ease::OutQuad},
                                                  {0.18f, {0.96f, 1.04f, 1}, Ease::OutQuad},
                                                  {0.35f, {1, 1, 1}}};
    }
    // On a PresetAnimation of its own, apart from the landing clips: this one turns the pot while
    // they scale it.
    Clip& wobble = anim(pot)->add({.id = "Pot", .length = 0.5f});
    wobble.track("", TrackProperty::Rotation).keys = {{0, {0, 0, 0}, Ease::InOutSine},
                                                      {0.15f, {4, 0, 0}, Ease::InOutSine},
                                                      {0.32f, {-3, 0, 0}, Ease::InOutSine},
                                                      {0.5f, {0, 0, 0}}};
}
} // namespace

PotParts buildPot(Node panel, Canvas* surface) {
    // Walls the pieces land on, a trigger over its opening, its melt and its front glass.
    Node pot = panel.image("Pot", sprite("line_pot")).size(320, 300).at(-80, 170);
    pot.add<CanvasGroup>();
    dragWithinTheBox(pot, surface);
    auto* counter = pot.add<PotTrigger>();
    auto* opening = pot.add<BoxCollider>();
    opening->isTrigger = true;
    // With the offset this covers x from -104 to 104 and y from 38 to 94. Its top is level with
    // the walls' tops, and its sides reach 6 into them, so no gap is left at the rim.
    opening->size = {208, 56};
    opening->offset = {0, 66};
    // The floor shares the corners {56, 236} and {264, 236} with the side walls, so a piece cannot
    // slip out between them.
    const std::vector<Vec2> walls[] = {
        outline({{50, 56}, {62, 56}, {68, 228}, {56, 236}}, 320, 300),
        outline({{56, 236}, {80, 248}, {240, 248}, {264, 236}, {264, 262}, {56, 262}}, 320, 300),
        outline({{258, 56}, {270, 56}, {264, 236}, {252, 228}}, 320, 300)};
    int w = 0;
    // The points count from the pot's centre, so the wall nodes are left unmoved.
    for (const auto& wall : walls)
        pot.child("Wall" + std::to_string(w++)).add<PolygonCollider>()->points = wall;
    // Both transparent and hidden: the melt shows only when both are undone. The bubbles are its
    // children and stay hidden with it.
    Node melt = picture(pot, "Liquid", "line_pot_liquid", 320, 300).alpha(0).hidden();
    for (Vec2 at : {Vec2{-50, 30}, Vec2{40, 26}}) {
        Node b = melt.child("Bubbles").at(at.x, at.y);
        particles(b, bubbles(), "sparkle");
    }
    Node material = pot.child("MaterialPlace").stretch();
    picture(pot, "Front", "line_pot_front", 320, 300).alpha(0.9f);
    potAnimations(pot);
    counter->MaterialPlace = material;
    return {pot, material, melt.get<Image>(), counter};
}

} // namespace pp::making
