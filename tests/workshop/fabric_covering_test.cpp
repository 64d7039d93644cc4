// The pouch-picture covering on a small bench of plain pictures: the fabric laid on the outline,
// the cutter brought in, 99 contacts of its blade with the dots, and the pouch picture in the fabric.
#include "casemaking/drag.h"
#include "platform/animator.h"
#include "platform/canvas_group.h"
#include "platform/collider.h"
#include "platform/headless/harness.h"
#include "platform/image.h"
#include "platform/preset_animation.h"
#include "platform/ui_builder.h"
#include "shell/game_manager.h"
#include "support/class_refs.h"
#include "workshop/cut_fabric.h"
#include "workshop/drag_fabric.h"
#include "workshop/fabrics.h"

#include <gtest/gtest.h>
#include <string>

namespace pp {
namespace {

// These pictures differ only in their texture id, so comparing that id tells which one is shown.
Sprite plain(const std::string& name) {
    return Sprite{textureId(name), {0, 0, 1, 1}, {100, 100}};
}

// The trigger area is given separately from the picture and may be smaller: the fabric picture is
// 100 wide but its trigger only 60.
void trigger(Node n, Vec2 size) {
    auto* box = n.add<BoxCollider>();
    box->isTrigger = true;
    box->size = size;
}

// The covering: child 0 the outline with two dots, 1 and 2 shown later, 3 the board with the
// fabric picture and its cutter; the pouch pictures of two case shapes beside it.
struct Covering {
    // Declared before the harness, so it is built first and destroyed last, outliving the scene
    // whose objects use class-wide references such as Fabrics::Instance.
    test::FreshClassRefs refs;
    Harness h{[](SceneManager& s) {
        s.registerScene("Bench", [](Scene& scene) {
            // Shape 1 is used together with design 2, so the pouch must end up as b2. A wrong
            // shape would give a2, a wrong design b0 or b1.
            scene.create("GameManager")->add<GameManager>()->CaseSelect = 1;
            Node canvas = Ui(scene).canvas("Canvas");
            Node pouch0 = canvas.image("Pouch0", plain("pouch_a")).size(200, 200).at(300, 0);
            Node pouch1 = canvas.image("Pouch1", plain("pouch_b")).size(200, 200).at(300, 0);
            Node covering = canvas.child("Covering").stretch();
            auto* f = covering.add<Fabrics>();
            f->Current_Fabric_Design = 2;
            f->Cutting_Fabrics = {plain("cloth_0"), plain("cloth_1"), plain("cloth_2")};
            f->Pouch = {pouch0.get<Image>(), pouch1.get<Image>()};
            f->allCases = {Case{{plain("a0"), plain("a1"), plain("a2")}},
                           Case{{plain("b0"), plain("b1"), plain("b2")}}};
            // Children take their index from the order of creation, so the outline, the two later
            // objects and the board must be created in this order. The outline starts faint, which
            // makes its change to full white visible once the fabric is laid.
            Node outline = covering.image("CutFabric").size(200, 200).at(300, 0).color({1, 1, 1, 0.4f});
            trigger(outline, {100, 100});
            f->Cutting_Fabric = outline.get<Image>();
            for (float x : {-60.0f, 60.0f})
                trigger(outline.image("Dot").size(10, 10).at(x, 0), {8, 8});
            // A trigger like the dots but under another name, to show that the blade counts by
            // name.
            outline.image("Other").size(10, 10).at(0, 60).add<BoxCollider>()->isTrigger = true;
            covering.child("Hint");
            covering.child("Sparkle");
            Node board = covering.child("Board").stretch();
            Node picture = board.image("DragFabric").size(100, 100).at(-300, 0);
            picture.add<CanvasGroup>();
            picture.add<Drag>();
            trigger(picture, {60, 60});
            picture.add<DragFabric>();
            picture.add<PresetAnimation>()->add({.id = "Close", .length = 0.3f});
            f->Drag_Fabric = picture.get<Image>();
            Node cutter = board.child("Cutter").size(80, 80).at(-300, -300);
            // Starts out not blocking raycasts, so that the switch to blocking at the end can be
            // seen.
            cutter.add<CanvasGroup>()->blocksRaycasts = false;
            cutter.add<Drag>();
            // The clip loops, so it does not finish by itself and the cutter has to be stopped.
            cutter.add<Animator>()->addState("Spin", Clip{.id = "Spin", .length = 1, .loop = true});
            auto* clips = cutter.add<PresetAnimation>();
            clips->add({.id = "Open", .length = 0.3f});
            clips->add({.id = "Close", .length = 0.3f});
            Node blade = cutter.image("Blade").size(30, 30);
            blade.add<CutFabric>()->Collor = Color{1, 0, 0, 1};
            // The blade carries two colliders. The polygon is switched off once the blade starts,
            // leaving this box to make the contacts.
            trigger(blade, {20, 20});
            blade.add<PolygonCollider>()->points = {{-15, 0}, {0, -15}, {15, 0}, {0, 15}};
        });
    }};
    Covering() {
        h.load("Bench");
        // One frame lets the components start, so each test sees the bench after its set-up.
        h.frames(1);
    }
    Object* find(const std::string& path) { return h.find(path); }
    Object* cutter() { return find("Cutter"); }
    Object* blade() { return find("Blade"); }
    CutFabric* edge() { return blade()->get<CutFabric>(); }
    // The blade put onto a point of the outline (local to it) for one physics step and more.
    void bladeOn(Vec2 local) {
        Object* outline = find("CutFabric");
        // Canvas units become world units at a hundredth: a dot at 60 lies 0.6 from the outline's
        // centre. The blade itself is moved, not the cutter that holds it.
        blade()->setPosition(outline->position() + Vec3{local.x * 0.01f, local.y * 0.01f, 0});
        h.frames(2);
    }
    // A failed ASSERT leaves only this helper, so the caller has to check for a fatal failure
    // itself.
    void lay() { ASSERT_TRUE(h.drag("DragFabric", "CutFabric", 8)) << h.lastError(); }
};

TEST(PouchCovering, StartsWithTheDesignShownAndTheCutterAway) {
    Covering c;
    auto* f = Fabrics::Instance.get();
    // Taken over from the game manager's selected case, which the bench sets to 1.
    EXPECT_EQ(f->Current_Case, 1);
    EXPECT_FALSE(c.find("Hint")->shownSelf());
    EXPECT_FALSE(c.find("Sparkle")->shownSelf());
    EXPECT_TRUE(c.find("Board")->shownSelf());
    EXPECT_EQ(f->Drag_Fabric->sprite.texture, textureId("cloth_2"));
    EXPECT_EQ(f->Cutting_Fabric->sprite.texture, textureId("cloth_2"));
    EXPECT_FALSE(c.cutter()->shownSelf());
}

TEST(PouchCovering, ALaidFabricBringsTheCutterAndNinetyNineContactsChangeThePouch) {
    Covering c;
    ASSERT_NO_FATAL_FAILURE(c.lay());
    Object* picture = c.find("DragFabric");
    EXPECT_EQ(c.find("CutFabric")->get<Image>()->color, Color::white());
    // The outline now shows the fabric, so the dragged picture is hidden and can no longer be
    // picked up.
    EXPECT_FALSE(picture->get<Image>()->enabled());
    EXPECT_FALSE(picture->get<Drag>()->enabled());
    EXPECT_FALSE(picture->get<BoxCollider>()->enabled());
    EXPECT_NEAR(picture->localPosition().x, 0, 1e-4);
    // The cutter is due one second after the laying; the checks at about 0.9 and 1.1 s enclose
    // that moment.
    c.h.seconds(0.9);
    EXPECT_FALSE(c.cutter()->shownSelf());
    c.h.seconds(0.2);
    EXPECT_TRUE(c.cutter()->shownSelf()) << "a second after the fabric lies there";
    EXPECT_TRUE(c.cutter()->get<PresetAnimation>()->isPlaying("Open"));
    EXPECT_FALSE(c.blade()->get<PolygonCollider>()->enabled()) << "the blade's outline is off once it starts";

    // Other names count nothing; the same dot met again counts again.
    c.bladeOn({0, 60});
    EXPECT_EQ(c.edge()->i, 0);
    // Even numbers go to the left dot and odd ones to the right, 49 contacts each. Switching sides
    // makes each visit a new contact rather than a continuing one.
    for (int n = 0; n < 98; ++n)
        c.bladeOn({n % 2 ? 60.0f : -60.0f, 0});
    EXPECT_EQ(c.edge()->i, 98);
    Object* dot = c.find("CutFabric")->children()[0];
    // The left dot has been met 49 times and still stands at 1.9, so the stretch is set rather
    // than multiplied at each contact.
    EXPECT_FLOAT_EQ(dot->localScale().y, 1.9f);
    EXPECT_EQ(dot->get<Image>()->color, (Color{1, 0, 0, 1}));
    // The loop ended on the right dot, so this is a new contact and the 99th. The one after it
    // would be the hundredth and must not count.
    c.bladeOn({-60, 0});
    c.bladeOn({60, 0});
    EXPECT_EQ(c.edge()->i, 99) << "the 99th contact ends the counting";

    // The closing clip lasts only 0.3 s, so it has to be caught soon after it starts, about a
    // second after the last counted contact.
    c.h.seconds(1.05);
    EXPECT_FALSE(c.cutter()->get<Animator>()->enabled());
    EXPECT_TRUE(c.cutter()->get<PresetAnimation>()->isPlaying("Close"));
    EXPECT_TRUE(c.cutter()->get<CanvasGroup>()->blocksRaycasts);
    EXPECT_FALSE(c.cutter()->get<Drag>()->enabled());
    EXPECT_TRUE(c.find("Covering")->shownSelf());
    // About three seconds after the last contact the pouch has its new picture and the covering is
    // gone.
    c.h.seconds(2.0);
    EXPECT_TRUE(picture->get<Image>()->enabled());
    EXPECT_EQ(c.find("Pouch1")->get<Image>()->sprite.texture, textureId("b2")) << "case 1 in design 2";
    EXPECT_EQ(c.find("Pouch0")->get<Image>()->sprite.texture, textureId("pouch_a"));
    EXPECT_FALSE(c.find("Covering")->shownSelf());
}

} // namespace
} // namespace pp
