/*
 * Builds the case-making scene as a tree of objects: an oven panel, a press panel that starts
 * hidden, a pause popup and a cover for fades. The builders lay out pictures, colliders and clips,
 * then give the finished objects to script components, which run the steps during play. Control
 * goes both ways: buttons call script methods, and clips call back into scripts at fixed times.
 * Track paths are child names written as plain strings, and several clips start from the position
 * their object was placed at, so names and numbers have to be changed in pairs.
 */
#include "content/case_making_scene.h"

#include <string>
#include <vector>

#include "casemaking/bowl.h"
#include "casemaking/case_make_scenes.h"
#include "casemaking/case_making.h"
#include "casemaking/case_scene_manager.h"
#include "casemaking/compress.h"
#include "casemaking/liquid_pot.h"
#include "casemaking/my_drag_script.h"
#include "casemaking/oven_button.h"
#include "casemaking/oven_drop.h"
#include "casemaking/pot_drop.h"
#include "casemaking/pot_trigger.h"
#include "casemaking/pouch.h"
#include "content/config.h"
#include "content/popup_animations.h"
#include "content/shared_objects.h"
#include "content/widgets.h"
#include "platform/asset_catalog.h"
#include "platform/collider.h"
#include "platform/particle_emitter.h"
#include "platform/preset_animation.h"
#include "platform/rigidbody.h"
#include "shell/goto_scene.h"

namespace pp {

namespace {
namespace line = config::line;

// A picture of the line at its art's size (w x h reference pixels).
Node picture(Node parent, std::string name, std::string_view file, float w, float h) {
    // Plain pictures let touches through, so a front layer laid over a bowl or pot does not block
    // the button beneath it.
    return parent.image(std::move(name), sprite(file)).size(w, h).raycast(false);
}

// Buttons of the line do not dim while they wait their turn: the hints say what is next.
void plainButton(Node n) {
    if (auto* b = n.get<Button>()) b->disabledColor = Color::white();
}

Node pressablePicture(Node parent, std::string name, std::string_view file, float w, float h) {
    Node n = parent.button(std::move(name), sprite(file)).size(w, h);
    plainButton(n);
    return n;
}

PresetAnimation* anim(Node n) { return n.add<PresetAnimation>(); }

// The pointing hand, fingertip on (x, y), tapping towards it.
Object* hint(Node parent, std::string name, float x, float y, float turn = 15) {
    // The fingertip is pixel (66, 16) of the 200 x 240 art, y down. The pivot counts y upwards,
    // hence 1 - 16/240, about 0.93, and both the position and the turn then apply to the
    // fingertip.
    Node hand = parent.image(std::move(name), sprite("hand_hint")).pivot(66.0f / 200, 1 - 16.0f / 240).at(x, y)
                    .rotation(turn).raycast(false).hidden();
    Clip& tap = anim(hand)->add({.id = "Tap", .length = 1.0f, .loop = true});
    // Read after at() has placed the hand, because the keys are full local positions and not
    // offsets. The first and last keys are equal, so the loop has no jump.
    Vec3 rest = hand->localPosition();
    tap.track("", TrackProperty::LocalPosition).keys = {
        {0, rest + Vec3{16, -22, 0}, Ease::InOutQuad}, {0.5f, rest, Ease::InOutQuad}, {1.0f, rest + Vec3{16, -22, 0}}};
    hand.get<PresetAnimation>()->playOnStart = "Tap";
    return hand;
}

// Returns the emitter so that a caller can pass it to the script that sets it off; the pot's
// bubbles have no such script and drop it.
ParticleEmitter* particles(Node at, ParticleSettings s, std::string_view picture) {
    auto* fx = at.add<ParticleEmitter>();
    fx->settings = std::move(s);
    fx->sprite = sprite(picture);
    return fx;
}

// Bubbles rising from the melt.
ParticleSettings bubbles() {
    // At 6 a second living at most 1.4 seconds, about 8 bubbles exist at once, well under
    // maxParticles.
    ParticleSettings s;
    s.rateOverTime = 6;
    s.startLifetime = {0.8f, 1.4f};
    s.startSpeed = {0.3f, 0.6f};
    s.startSize = {0.12f, 0.22f};
    s.shape = EmitterShape::Cone;
    s.shapeRadius = 0.5f;
    s.coneAngle = 10;
    s.startColor = config::palette::white;
    s.colorOverLifetime.alphaKeys = {{0, 0.9f}, {1, 0}};
    s.maxParticles = 40;
    return s;
}

// Steam puffs from under the press head while it works.
ParticleSettings steam() {
    ParticleSettings s;
    s.rateOverTime = 14;
    s.startLifetime = {0.7f, 1.2f};
    s.startSpeed = {0.6f, 1.2f};
    s.startSize = {0.25f, 0.45f};
    s.shape = EmitterShape::Cone;
    s.shapeRadius = 1.8f;
    s.coneAngle = 30;
    s.startColor = config::palette::cream;
    s.colorOverLifetime.alphaKeys = {{0, 0.85f}, {1, 0}};
    s.sizeOverLifetime.keys = {{0, 0.6f}, {1, 1.4f}};
    s.maxParticles = 80;
    return s;
}

// Sparkles bursting round the finished case.
ParticleSettings sparkleBurst() {
    ParticleSettings s;
    s.duration = 1;
    // One shot: the rate is zero and a single burst of 28 at time 0 makes them all. maxParticles
    // must stay at 28 or more, or the burst is cut short.
    s.looping = false;
    s.rateOverTime = 0;
    s.bursts = {{0, 28}};
    s.startLifetime = {0.6f, 1.1f};
    s.startSpeed = {2.0f, 4.0f};
    s.startSize = {0.25f, 0.5f};
    s.startRotation = {0, 90};
    s.rotationSpeed = {-180, 180};
    s.gravityModifier = 0.25f;
    s.shape = EmitterShape::Circle;
    s.shapeRadius = 0.4f;
    s.colorOverLifetime.alphaKeys = {{0, 1}, {0.7f, 1}, {1, 0}};
    s.maxParticles = 40;
    return s;
}

// A squash and wobble on the pot as it lands.
void potAnimations(Node pot) {
    auto* landing = anim(pot);
    // Both ids get the same squash. It begins already flattened, as if at the moment of impact,
    // and its last key brings the scale back to 1 so nothing is left distorted.
    for (const char* id : {"In", "Out"}) {
        Clip& c = landing->add({.id = id, .length = 0.35f});
        c.track("", TrackProperty::Scale).keys = {
            {0, {1.08f, 0.92f, 1}, Ease::OutQuad}, {0.18f, {0.96f, 1.04f, 1}, Ease::OutQuad}, {0.35f, {1, 1, 1}}};
    }
    Clip& wobble = anim(pot)->add({.id = "Pot", .length = 0.5f});
    wobble.track("", TrackProperty::Rotation).keys = {
        {0, {0, 0, 0}, Ease::InOutSine}, {0.15f, {4, 0, 0}, Ease::InOutSine}, {0.32f, {-3, 0, 0}, Ease::InOutSine}, {0.5f, {0, 0, 0}}};
}

// A picture's outline in its own pixels (y down from its top-left) as local points about its centre.
std::vector<Vec2> outline(std::initializer_list<Vec2> pixels, float w, float h) {
    std::vector<Vec2> points;
    // Moves the origin to the centre and turns y upwards: pixel (50, 56) of a 320 x 300 picture
    // becomes (-110, 94).
    for (Vec2 p : pixels) points.push_back({p.x - w / 2, h / 2 - p.y});
    return points;
}

// The initializer_list only refers to its points. They last as long as the table below because
// that is a namespace-scope constant; a list built in a function and kept would dangle.
struct PieceArt {
    const char* file;
    std::initializer_list<Vec2> outline;
};
// Corners are in pixels of the 96 x 96 pictures, y down, and pass through outline() with that size
// before they become colliders.
const PieceArt pieceArt[] = {
    {"line_piece_bead", {{85, 63}, {63, 85}, {33, 85}, {11, 63}, {11, 33}, {33, 11}, {63, 11}, {85, 33}}},
    {"line_piece_cube", {{24, 13}, {72, 13}, {83, 24}, {83, 72}, {72, 83}, {24, 83}, {13, 72}, {13, 24}}},
    {"line_piece_gummy", {{42, 19}, {54, 19}, {84, 71}, {79, 81}, {17, 81}, {12, 71}}},
    {"line_piece_heart", {{33, 11}, {63, 11}, {85, 26}, {84, 50}, {48, 84}, {12, 50}, {11, 26}}},
    {"line_piece_hex", {{36, 14}, {60, 14}, {86, 42}, {86, 54}, {60, 82}, {36, 82}, {10, 54}, {10, 42}}},
    {"line_piece_pill", {{32, 23}, {64, 23}, {84, 33}, {84, 63}, {64, 73}, {32, 73}, {12, 63}, {12, 33}}},
};

// Panel 0: the bowl on the upper shelf, the pot below it, the oven and the drop spot on the worktop.
Node buildOvenPanel(Node canvas, Canvas* surface) {
    Node panel = canvas.child("Making").stretch();
    picture(panel, "Background", "line_bg_making", 1080, 1920).stretch();
    // Added before the objects it works with exist; its fields are filled at the end of this
    // function.
    auto* steps = panel.add<CaseSceneManager>();

    // The oven: body, glow, the pot's place, the door over it, lamp and start button.
    Node oven = panel.image("Oven", sprite("line_oven")).size(600, 800).at(220, -400);
    auto* ovenDrop = oven.add<OvenDrop>();
    Node glow = picture(oven, "Glow", "line_oven_glow", 480, 420).at(0, -100).hidden();
    Node ovenPlace = oven.child("OvenPlace").size(10, 10).at(0, -118);
    // The pivot is the hinge, pixel (16, 195) of the closed art. The open picture has its own
    // hinge pixel as pivot, so the two can be lined up at that edge.
    Node door = pressablePicture(oven, "Door", "line_oven_door_closed", 472, 400)
                    .pivot(16.0f / 472, 1 - 195.0f / 400).at(-220, -100);
    picture(door, "Open", "line_oven_door_open", 150, 440).pivot(130.0f / 150, 1 - 215.0f / 440).at(-220, 5).hidden();
    door.onClick([ovenDrop] { ovenDrop->ClickOvenDoor(); });
    auto* doorAnim = anim(door);
    // Two mirrored clips swap the pictures over 0.12 seconds. OvenOn fades the closed door from 1
    // to 0 and then shows "Open"; the door object itself is never hidden, since "Open" is its
    // child and would vanish with it.
    for (bool open : {true, false}) {
        Clip& c = doorAnim->add({.id = open ? "OvenOn" : "OvenOff", .length = 0.25f});
        c.track("", TrackProperty::Alpha).keys = {{0, {open ? 1.0f : 0.0f, 0, 0}}, {0.12f, {open ? 0.0f : 1.0f, 0, 0}}};
        c.track("Open", TrackProperty::Shown).keys = {{0, {open ? 0.0f : 1.0f, 0, 0}}, {0.12f, {open ? 1.0f : 0.0f, 0, 0}}};
        Object* g = glow;
        // Only closing puts the glow away, and not before the clip is over, so it stays visible
        // until the door is shut.
        if (!open) c.atEnd([g] { g->setShown(false); });
    }
    ovenDrop->Door = door;
    ovenDrop->OvenPlace = ovenPlace;

    Node lamp = picture(oven, "Light", "line_oven_lamp_off", 80, 80).at(-170, 182);
    Node start = pressablePicture(oven, "OvenButton", "line_oven_button", 150, 160).at(156, 176);
    auto* heat = start.add<OvenButton>();
    start.onClick([heat] { heat->Button(); });
    heat->Light = lamp.get<Image>();
    heat->Lights = {sprite("line_oven_lamp_heat"), sprite("line_oven_lamp_done")};

    // The drop spot for the hot pot.
    Node spot = panel.image("DropPot", sprite("line_pot_drop_spot")).size(360, 140).at(-320, -768);
    spot.add<PotDrop>();

    // The pot: walls the pieces land on, a trigger over its opening, its melt and its front glass.
    Node pot = panel.image("Pot", sprite("line_pot")).size(320, 300).at(-80, 170);
    pot.add<CanvasGroup>();
    auto* drag = pot.add<MyDragScript>();
    drag->canvas = surface;
    // The drag is held inside line::dragBox: X1 and Y1 are its lower edges, X2 and Y2 its upper
    // ones.
    drag->ClampType = MyDragScript::Clamping::Clamp;
    drag->X1 = line::dragBox.x;
    drag->X2 = line::dragBox.right();
    drag->Y1 = line::dragBox.y;
    drag->Y2 = line::dragBox.top();
    auto* counter = pot.add<PotTrigger>();
    auto* opening = pot.add<BoxCollider>();
    // A trigger reports pieces without stopping them. It spans x -104 to 104 and y 38 to 94, a
    // little wider than the gap between the walls (-98 to 98), so a piece cannot fall in beside
    // it.
    opening->isTrigger = true;
    opening->size = {208, 56};
    opening->offset = {0, 66};
    // Left side, floor and right side are separate shapes with the top left open. One outline
    // round the whole pot would be solid and the pieces would rest on it instead of dropping in.
    const std::vector<Vec2> walls[] = {
        outline({{50, 56}, {62, 56}, {68, 228}, {56, 236}}, 320, 300),
        outline({{56, 236}, {80, 248}, {240, 248}, {264, 236}, {264, 262}, {56, 262}}, 320, 300),
        outline({{258, 56}, {270, 56}, {264, 236}, {252, 228}}, 320, 300)};
    int w = 0;
    for (const auto& wall : walls) pot.child("Wall" + std::to_string(w++)).add<PolygonCollider>()->points = wall;
    Node melt = picture(pot, "Liquid", "line_pot_liquid", 320, 300).alpha(0).hidden();
    for (Vec2 at : {Vec2{-50, 30}, Vec2{40, 26}}) {
        Node b = melt.child("Bubbles").at(at.x, at.y);
        particles(b, bubbles(), "sparkle");
    }
    // Made between the melt and the front glass so that what it holds is drawn over the one and
    // behind the other.
    Node material = pot.child("MaterialPlace").stretch();
    picture(pot, "Front", "line_pot_front", 320, 300).alpha(0.9f);
    potAnimations(pot);
    // The trigger and the oven button share this object, so the heating works on the same holder
    // the counter was given.
    counter->MaterialPlace = material;
    heat->Material = material;
    heat->Liquid = melt.get<Image>();

    // The heat bar over the cupboards.
    Node bar = picture(panel, "HeatBar", "line_heat_bar_frame", 620, 120).at(0, -880).hidden();
    Node fill = picture(bar, "Fill", "line_heat_bar_fill", 490, 40).at(47, 0);
    fill.get<Image>()->type = Image::Type::Filled;
    // The bar starts empty as well as hidden, so it does not flash full when first shown.
    fill.get<Image>()->fillAmount = 0;
    heat->FillBar = fill.get<Image>();

    // The bowl on the upper shelf, turning about its pouring lip, with the pieces in it.
    Node bowl = pressablePicture(panel, "Bowl", "line_bowl", 360, 260).pivot(0.956f, 0.677f).at(-96, 576);
    auto* tipping = bowl.add<Bowl>();
    bowl.onClick([tipping] { tipping->ClickBowl(); });
    // One seat per piece. line::pieces must not exceed these six, because seats is indexed
    // directly while pieceArt wraps round.
    const Vec2 seats[] = {{-120, 6}, {-50, 0}, {20, 4}, {90, 10}, {-85, 56}, {-15, 60}};
    for (int k = 0; k < line::pieces; ++k) {
        const PieceArt& p = pieceArt[k % std::size(pieceArt)];
        Node piece = bowl.image("Material" + std::to_string(k), sprite(p.file)).size(96, 96).scale(line::pieceScale)
                         .at(seats[k].x, seats[k].y).raycast(false).tag("Material");
        auto* body = piece.add<Rigidbody>();
        body->type = BodyType::Kinematic; // held still in the bowl until it pours
        auto* shape = piece.add<PolygonCollider>();
        shape->points = outline(p.outline, 96, 96);
        shape->bounciness = 0.15f;
        shape->friction = 0.6f;
    }
    // Added after the pieces so that the bowl's front covers them.
    picture(bowl, "Front", "line_bowl_front", 360, 260);
    auto* bowlAnim = anim(bowl);
    Clip& tip = bowlAnim->add({.id = "RotateIn", .length = 0.9f});
    // The tilt is complete at 0.7 seconds and Pour runs at that same moment; the remaining 0.2
    // seconds hold the bowl tipped. RotateOut starts from -110, so it has to follow this clip or
    // the bowl would jump.
    tip.track("", TrackProperty::Rotation).keys = {{0, {0, 0, 0}, Ease::InOutQuad}, {0.7f, {-110, 0, 0}}};
    tip.at(0.7f, [tipping] { tipping->Pour(); });
    Clip& back = bowlAnim->add({.id = "RotateOut", .length = 0.6f});
    back.track("", TrackProperty::Rotation).keys = {{0, {-110, 0, 0}, Ease::InOutQuad}, {0.6f, {0, 0, 0}}};

    // Hints: the bowl, the door, the pot (it travels with the pot), the start button.
    Node hints = panel.canvas("Hints", line::hintLayer);
    hints.stretch();
    Object* potHand = hint(pot, "Hand", 40, 20);
    steps->Hands = {hint(hints, "BowlHand", -200, 560), hint(hints, "DoorHand", 260, -430), potHand,
                    hint(hints, "StartHand", 380, -236)};
    counter->Hand = potHand;
    // Index 3 is the start button's hand in the list above. A hand inserted before it would give
    // the oven button the wrong one.
    heat->Hand = steps->Hands[3];
    steps->Pot = pot;
    steps->DropPot = spot;
    steps->Bowl = bowl;
    steps->OvenDoor = door;
    steps->OvenButton = start;
    return panel;
}

// Panel 1: the pot of melt on the shelf, the compressor on the rug, its bar on the floor.
Node buildPressPanel(Node canvas) {
    Node panel = canvas.child("Pressing").stretch().hidden();
    picture(panel, "Background", "line_bg_pressing", 1080, 1920).stretch();
    auto* steps = panel.add<CaseMaking>();

    Node press = pressablePicture(panel, "Compress", "line_compressor_base", 800, 1000).at(0, -260);
    auto* compress = press.add<Compress>();
    press.onClick([compress] { compress->CompressWorking(); });
    Node spotRing = picture(press, "PourSpot", "line_compressor_pour_spot", 360, 140).at(0, -222);
    // Scaled to nothing until the pot pours; the Grow clip below brings it out.
    Node puddle = picture(press, "Liquid", "line_compressor_liquid", 420, 100).at(0, -222).scale(0);
    Node place = press.child("PouchPlace").size(300, 300).at(0, -62).hidden();
    Node made = place.button("CaseMake", sprite("case_0")).size(300, 300);
    plainButton(made);
    auto* pouch = made.add<Pouch>();
    made.onClick([pouch] { pouch->ButtonClick(); });
    // The head takes touches for the press: pressed down, it lies over the made case.
    Node head = picture(press, "Head", "line_compressor_head", 720, 220).at(0, 194).raycast(true);
    Node puffs = head.child("Steam").at(0, -110);
    compress->Particle = particles(puffs, steam(), "sparkle");
    auto* moves = anim(press);
    // The head travels 312 pixels, from 194 to -118, gathering speed. The sound comes at 0.5
    // seconds, just before it lands at 0.6.
    Clip& down = moves->add({.id = "MoveDown", .length = 0.6f});
    down.track("Head", TrackProperty::LocalPosition).keys = {{0, {0, 194, 0}, Ease::InQuad}, {0.6f, {0, -118, 0}}};
    down.at(0.5f, [compress] { compress->CompressSound(); });
    Clip& up = moves->add({.id = "MoveUp", .length = 0.6f});
    // Starts where MoveDown ends and finishes where the head was placed; all three must keep the
    // same two heights.
    up.track("Head", TrackProperty::LocalPosition).keys = {{0, {0, -118, 0}, Ease::OutQuad}, {0.6f, {0, 194, 0}}};
    // Leaving at the end: the press slides down off the rug and fades.
    press.add<CanvasGroup>();
    Clip& away = anim(press)->add({.id = "Out", .length = 0.6f});
    // The first key repeats the press's own position. At -1400 its top edge is near -900, still
    // inside a canvas that ends at -960, so the fade to zero is what makes it disappear.
    away.track("", TrackProperty::LocalPosition).keys = {{0, {0, -260, 0}, Ease::InBack}, {0.6f, {0, -1400, 0}}};
    away.track("", TrackProperty::Alpha).keys = {{0, {1, 0, 0}}, {0.6f, {0, 0, 0}}};
    // With the group, one alpha track on the holder fades the made case inside it too.
    place.add<CanvasGroup>();
    Clip& lift = anim(place)->add({.id = "Out", .length = 0.3f});
    lift.track("", TrackProperty::Scale).keys = {{0, {1, 1, 1}, Ease::InBack}, {0.3f, {0.2f, 0.2f, 1}}};
    lift.track("", TrackProperty::Alpha).keys = {{0, {1, 0, 0}}, {0.3f, {0, 0, 0}}};

    Node bar = picture(panel, "Bar", "line_compressor_bar_frame", 620, 120).at(0, -866).hidden();
    Node fill = picture(bar, "Fill", "line_compressor_bar_fill", 490, 40).at(47, 0);
    fill.get<Image>()->type = Image::Type::Filled;
    fill.get<Image>()->fillAmount = 0;

    // The pot of melt on the shelf: it swings over the tray and pours.
    Node jug = pressablePicture(panel, "LiquidPot", "line_pot", 320, 300).at(-290, 438);
    picture(jug, "Melt", "line_pot_liquid", 320, 300);
    picture(jug, "Front", "line_pot_front", 320, 300).alpha(0.9f);
    auto* pour = jug.add<LiquidPot>();
    jug.onClick([pour] { pour->PotButton(); });
    // The pot swings over for 0.6 seconds, stays tilted until 1.8 and is back at its shelf
    // position by 2.4. The position and rotation tracks share these times, so that it tilts while
    // moving and never pours on the way back.
    Clip& rot = anim(jug)->add({.id = "Rot", .length = 2.4f});
    rot.track("", TrackProperty::LocalPosition).keys = {
        {0, {-290, 438, 0}, Ease::InOutQuad}, {0.6f, {-190, 120, 0}, Ease::Linear}, {1.8f, {-190, 120, 0}, Ease::InOutQuad}, {2.4f, {-290, 438, 0}}};
    rot.track("", TrackProperty::Rotation).keys = {
        {0, {0, 0, 0}, Ease::InOutQuad}, {0.6f, {-95, 0, 0}, Ease::Linear}, {1.8f, {-95, 0, 0}, Ease::InOutQuad}, {2.4f, {0, 0, 0}}};
    // Lasts 1.2 seconds because it starts at 0.6 of the swing: the puddle is full at 1.8, exactly
    // when the pot begins to tilt back.
    Clip& grow = anim(puddle)->add({.id = "Grow", .length = 1.2f});
    grow.track("", TrackProperty::Scale).keys = {{0, {0.1f, 0.1f, 1}, Ease::OutQuad}, {1.2f, {1, 1, 1}}};
    Object* ring = spotRing;
    // As pouring starts, the puddle grows from the beginning of its clip, even on a second run,
    // and the ring that marked the spot goes away.
    rot.at(0.6f, [puddle = puddle.object(), ring] {
        if (auto* a = puddle->get<PresetAnimation>()) a->restart("Grow");
        ring->setShown(false);
    });
    // The script hears of the end only when the pot is back on the shelf, not when the pouring
    // stops.
    rot.atEnd([pour] { pour->Out(); });

    // The finished case, shown big when the press has gone, with sparkles.
    Node finished = panel.image("Case", sprite("case_0")).size(400, 400).at(0, -120).raycast(false).hidden();
    Clip& pop = anim(finished)->add({.id = "Pop", .length = 0.5f});
    pop.track("", TrackProperty::Scale).keys = {{0, {0.3f, 0.3f, 1}, Ease::OutBack}, {0.5f, {1.4f, 1.4f, 1}}};
    // The case is hidden now, so Pop plays when it is first shown. It overshoots, then settles at
    // 1.4, which makes the 400 pixel picture 560 wide.
    finished.get<PresetAnimation>()->playOnStart = "Pop";
    // A child of the panel, not of the case or press, so the burst neither scales with Pop nor
    // fades out with the press.
    Node burst = panel.child("Sparkles").at(0, -120);
    pouch->Particles = particles(burst, sparkleBurst(), "sparkle");

    Node hints = panel.canvas("Hints", line::hintLayer);
    hints.stretch();
    // The order is pot, press, case. Each hand is also given to its own script below by index, so
    // the order and those indexes belong together.
    steps->Hand = {hint(hints, "PotHand", -200, 380), hint(hints, "PressHand", 120, 120), hint(hints, "CaseHand", 60, -120)};
    // Both lists are filled in step, so one number picks the same case in each.
    for (int k = 0; k < 6; ++k) {
        steps->MakeCases.push_back(sprite("line_case_" + std::to_string(k)));
        steps->Cases.push_back(sprite("case_" + std::to_string(k)));
    }
    steps->CaseMake = made;
    steps->Case = finished;
    steps->Compress = press;
    compress->Liquid = puddle;
    compress->Bar = bar;
    compress->Pouch = place;
    compress->Hand = steps->Hand[1];
    pour->Hand = steps->Hand[0];
    pouch->pouchPlace = place;
    pouch->Compresser = press;
    pouch->Case = finished;
    pouch->Hand = steps->Hand[2];
    return panel;
}

// The pause popup: a break from the line, or back home.
Object* buildPausePopup(Node canvas, CaseMakeScenes* root) {
    // The popup is the shade over the line, which takes the touches behind it; its body comes first.
    Node popup = canvas.image("PausePopup").stretch().color(config::palette::ink).alpha(0.45f);
    // The underscore keeps the variable from hiding the body() function, which is called with it
    // two lines down.
    Node body_ = popup.image("Body", sprite("popup")).at(0, 40);
    heading(body_, "Title", "Paused").size(600, 100).anchors({0.5f, 0.5f}, {0.5f, 0.5f}).at(0, 362);
    body(body_, "Text", "Your pouch waits on the line.").size(640, 100).anchors({0.5f, 0.5f}, {0.5f, 0.5f}).at(0, 120);
    addPopupAnimations(body_, popup);
    wideButton(body_, "Resume", ButtonColour::Pink, "Go on").scale(0.8f).at(0, -90).onClick([root] {
        root->PlayBtnSound();
        root->SettingsClose(0);
    });
    wideButton(body_, "Home", ButtonColour::Cream, "Home").scale(0.8f).at(0, -270).onClick([root] {
        root->PlayBtnSound();
        // Without a GotoScene instance the button makes its sound and the scene stays.
        if (GotoScene::Instance) GotoScene::Instance->SceneName("MainMenu");
    });
    popup.hidden();
    return popup;
}
} // namespace

void buildCaseMakingScene(Scene& scene) {
    Node canvas = openScene(scene);
    // Made before the panels because the pause popup's buttons capture it.
    auto* root = canvas.add<CaseMakeScenes>();
    Node oven = buildOvenPanel(canvas, canvas.get<Canvas>());
    Node press = buildPressPanel(canvas);
    // The oven comes first and is the panel left visible; the press panel was built hidden.
    root->AllScenes = {oven, press};

    Node top = canvas.canvas("Overlay", line::popupLayer);
    top.stretch();
    roundButton(top, "Pause", ButtonColour::Cream, "icon_settings").scale(0.7f).at(-430, 840).onClick([root] {
        root->PlayBtnSound();
        // The 0 is the place of the pause popup in root->Popup, and Resume closes it with the same
        // number.
        root->Settings(0);
    });
    root->Popup = {buildPausePopup(top, root)};

    // The fade over everything; it takes every touch while it covers.
    Node fadeLayer = canvas.canvas("FadeLayer", line::fadeLayer);
    fadeLayer.stretch();
    Node fade = fadeLayer.image("Fade").stretch().color(config::palette::cream);
    fade.add<CanvasGroup>();
    auto* fades = anim(fade);
    // The names describe the cover, not the scene: FadeIn brings the cover up to full, FadeOut
    // takes it away. It is built shown, so the scene opens covered.
    Clip& in = fades->add({.id = "FadeIn", .length = line::fadeSeconds});
    in.track("", TrackProperty::Alpha).keys = {{0, {0, 0, 0}, Ease::InOutSine}, {line::fadeSeconds, {1, 0, 0}}};
    Clip& out = fades->add({.id = "FadeOut", .length = line::fadeSeconds});
    out.track("", TrackProperty::Alpha).keys = {{0, {1, 0, 0}, Ease::InOutSine}, {line::fadeSeconds, {0, 0, 0}}};
    Object* f = fade;
    // At zero alpha the cover would still be there to take touches, so it is hidden once the fade
    // is done.
    out.atEnd([f] { f->setShown(false); });
    root->Fade = fade;
}

} // namespace pp
