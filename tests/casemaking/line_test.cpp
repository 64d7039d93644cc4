/*
 * Builds a two-panel case-making line in a headless harness and plays it by taps, drags, hand-made
 * drops and direct calls. On panel 0 the stations share the step counter i of CaseSceneManager:
 * five pieces in the pot, the door presses, the pot drops and the heating move it from 0 to 8, and
 * the line then changes to panel 1, where CaseMaking keeps a counter of its own. Much of the work
 * happens after a delay, so the waits in the tests are chosen to fall just before or just after a
 * known moment.
 */
#include "casemaking/bowl.h"
#include "casemaking/case_make_scenes.h"
#include "casemaking/case_making.h"
#include "casemaking/case_scene_manager.h"
#include "casemaking/compress.h"
#include "casemaking/liquid_pot.h"
#include "casemaking/oven_button.h"
#include "casemaking/oven_drop.h"
#include "casemaking/pot_drop.h"
#include "casemaking/pot_trigger.h"
#include "casemaking/pouch.h"
#include "platform/collider.h"
#include "platform/headless/harness.h"
#include "platform/input.h"
#include "platform/preset_animation.h"
#include "platform/rigidbody.h"
#include "platform/ui_builder.h"
#include "shell/game_manager.h"
#include "support/class_refs.h"

#include <gtest/gtest.h>

namespace pp {
namespace {

// Stands in for the pot's drag handler: the pot follows the finger and lets touches through to
// the target under it while it is dragged.
struct FollowFinger : Component, BeginDragHandler, DragHandler, EndDragHandler {
    void onBeginDrag(PointerEvent&) override { get<CanvasGroup>()->blocksRaycasts = false; }
    void onEndDrag(PointerEvent&) override { get<CanvasGroup>()->blocksRaycasts = true; }
    void onDrag(PointerEvent& e) override {
        // The pointer's delta is in screen pixels and the anchored position in canvas units, hence
        // the division: at a scale factor of 2, a move of 10 pixels shifts the pot by 5 units.
        object().setAnchoredPosition(object().anchoredPosition() + e.delta / engine().screen().scaleFactor());
    }
};

// Panel 0 and panel 1 of the line with their stations, pictures left plain.
struct Line {
    test::FreshClassRefs refs; // first: cleared before the harness builds anything
    // The harness is only told how to build the scenes here. The Line scene itself is built when
    // the constructor body loads it.
    Harness h{[](SceneManager& s) {
        s.registerScene("Line", [](Scene& scene) {
            scene.create("GameManager")->add<GameManager>();
            Ui ui(scene);
            Node canvas = ui.canvas("Canvas");
            auto* root = canvas.add<CaseMakeScenes>();
            Node fade = canvas.image("Fade").stretch().hidden();
            auto* fades = fade.add<PresetAnimation>();
            fades->add({.id = "FadeIn", .length = 0.3f});
            // The end of FadeOut hides the picture again. FadeIn has no end handler and leaves it
            // shown.
            fades->add({.id = "FadeOut", .length = 0.3f}).atEnd([f = fade.object()] { f->setShown(false); });
            root->Fade = fade;

            Node panel0 = canvas.child("Panel0").stretch();
            Node panel1 = canvas.child("Panel1").stretch().hidden();
            // The order matters: the line starts on panel 0 and ChangeMenu goes on to panel 1,
            // which therefore starts hidden.
            root->AllScenes = {panel0, panel1};
            auto* line = panel0.add<CaseSceneManager>();
            // The hints have to exist before the stations are built, because hint 2 is handed to
            // the pot trigger and hint 3 to the heating button further down.
            for (int k = 0; k < 4; ++k)
                line->Hands.push_back(panel0.image("Hand" + std::to_string(k)).size(50, 50).hidden());

            Node bowl = panel0.button("Bowl").size(200, 100).at(-300, 500);
            auto* b = bowl.add<Bowl>();
            bowl.onClick([b] { b->ClickBowl(); });
            line->Bowl = bowl;

            Node pot = panel0.image("Pot").size(200, 200).at(-300, -200);
            pot.add<CanvasGroup>();
            pot.add<FollowFinger>();
            auto* trigger = pot.add<PotTrigger>();
            trigger->MaterialPlace = pot.child("MaterialPlace");
            trigger->Hand = line->Hands[2];
            line->Pot = pot;

            Node oven = panel0.image("Oven").size(300, 300).at(250, 300);
            auto* drop = oven.add<OvenDrop>();
            Node door = oven.button("Door").size(300, 300);
            door.onClick([drop] { drop->ClickOvenDoor(); });
            drop->Door = door;
            drop->OvenPlace = oven.child("OvenPlace");
            line->OvenDoor = door;

            Node start = panel0.button("OvenButton").size(80, 80).at(250, 50);
            auto* heat = start.add<OvenButton>();
            start.onClick([heat] { heat->Button(); });
            // This is the same object that caught pieces are parented to, so the heating button
            // finds the pieces the pot has collected.
            heat->Material = trigger->MaterialPlace;
            heat->Hand = line->Hands[3];
            line->OvenButton = start;

            Node spot = panel0.image("DropPot").size(250, 250).at(250, -500);
            spot.add<PotDrop>();
            line->DropPot = spot;

            auto* making = panel1.add<CaseMaking>();
            for (int k = 0; k < 3; ++k)
                making->Hand.push_back(panel1.image("Hint" + std::to_string(k)).size(50, 50).hidden());
            Node liquid = panel1.button("LiquidPot").size(200, 200).at(-300, 300);
            auto* pour = liquid.add<LiquidPot>();
            liquid.onClick([pour] { pour->PotButton(); });
            auto* rot = liquid.add<PresetAnimation>();
            // The pour finishes through this clip: Out runs once Rot has played for 1 s, which is
            // why the panel 1 test waits 1.1 s before it expects step 1.
            rot->add({.id = "Rot", .length = 1.0f}).atEnd([pour] { pour->Out(); });
            pour->Hand = making->Hand[0];

            Node press = panel1.button("Compress").size(300, 200).at(0, 400);
            auto* c = press.add<Compress>();
            press.onClick([c] { c->CompressWorking(); });
            Node bar = panel1.image("Bar").size(400, 40).hidden();
            bar.image("Fill");
            c->Bar = bar;
            c->Liquid = panel1.image("Liquid");
            c->Pouch = panel1.image("PressedPouch").hidden();
            c->Hand = making->Hand[1];
            making->Compress = press;

            Node made = panel1.button("CaseMake").size(200, 200).at(0, -200);
            auto* pouch = made.add<Pouch>();
            made.onClick([pouch] { pouch->ButtonClick(); });
            pouch->Hand = making->Hand[2];
            pouch->Case = panel1.image("Case").hidden();
            making->CaseMake = made;
            // Copied from the pouch, so this must stay after pouch->Case is set. Both fields then
            // point at the same picture.
            making->Case = pouch->Case;
        });
        // The two ways out of the line are bare scenes. They need to be registered so that the
        // last step can load one and a test can read which name became active.
        for (const char* next : {"SimpleMode", "MultiMode"})
            s.registerScene(next, [](Scene& scene) { scene.create("GameManager")->add<GameManager>(); });
    }};
    CaseSceneManager* ctl = nullptr;

    Line() {
        h.load("Line");
        h.frames(1);
        // Read after the load and one frame, when the scene's manager exists. The helpers below go
        // through this pointer, so none of them may run earlier.
        ctl = CaseSceneManager::instance;
    }

    Object* hand(int k) const { return ctl->Hands[static_cast<size_t>(k)]; }
    // Shown, and its picture switched on: the player sees it.
    bool visible(Object* hint) const { return hint->shownInHierarchy() && hint->get<Image>()->enabled(); }
    PotTrigger* pot() const { return ctl->Pot->get<PotTrigger>(); }
    OvenDrop* drop() { return h.get<OvenDrop>("Oven"); }
    Component* drag() const { return ctl->potDrag(); }
    bool on(const char* name) { return h.get<Button>(name)->interactable(); }

    // A piece of material as the bowl holds them.
    Object* piece(int k) {
        Node p = Ui(*h.scenes().active())
                     .wrap(h.find("Panel0"))
                     .image("Piece" + std::to_string(k))
                     .size(30, 30)
                     .tag("Material");
        // A kinematic body is not moved by gravity, so a piece stays where it was put until the
        // pot takes it. The test for loose pieces relies on the body being there to be removed
        // later.
        p.add<Rigidbody>()->type = BodyType::Kinematic;
        p.add<PolygonCollider>()->points = {{-15, -15}, {15, -15}, {0, 15}};
        return p;
    }
    // Calls the trigger with a hand-made contact, so the counting does not depend on the physics
    // step or on where the piece lies.
    void enter(Object* p) {
        Contact c;
        c.other.reset(p);
        pot()->onTriggerEnter(c);
    }
    // Five is the number that moves the line from step 0 to step 1. The door still stays off for
    // about 2 s after this returns, so a test that wants to press it has to wait.
    void fill() {
        for (int k = 0; k < 5; ++k)
            enter(piece(k));
    }
    // A drop in the middle of a drag: the dragged pot lets touches through.
    void dropOn(OvenDrop* target, Object* dragged) {
        // The target is called directly and no drag begins, so the flag is cleared by hand.
        // Nothing here sets it back: DoorStatesAndDrops checks that the line itself has done so by
        // step 6.
        if (dragged == ctl->Pot) ctl->Pot->get<CanvasGroup>()->blocksRaycasts = false;
        PointerEvent e;
        e.dragged = dragged;
        target->onDrop(e);
    }
};

TEST(Line, StartStates) {
    Line l;
    EXPECT_EQ(l.ctl->i, 0);
    EXPECT_TRUE(l.on("Bowl"));
    for (const char* off : {"Door", "OvenButton"})
        EXPECT_FALSE(l.on(off)) << off;
    EXPECT_FALSE(l.drag()->enabled());
    EXPECT_FALSE(l.h.find("Panel1")->shownSelf());
    EXPECT_FALSE(l.h.get<Button>("Compress")->interactable());
    EXPECT_FALSE(l.h.get<Button>("CaseMake")->interactable());
    // The hint comes half a second after its step.
    EXPECT_TRUE(l.hand(0)->shownSelf());
    // The hint object is already shown and just its picture is off, so shownSelf alone cannot tell
    // a waiting hint from a revealed one.
    EXPECT_FALSE(l.visible(l.hand(0)));
    l.h.seconds(0.55);
    EXPECT_TRUE(l.visible(l.hand(0)));
}

TEST(Line, HintRulesOfTheStepTable) {
    Line l;
    // Lets the reveal of step 0 happen first, so that it cannot mix with the steps set by hand
    // below.
    l.h.seconds(0.6);
    // Step 0 hides nothing.
    l.hand(3)->setShown(true);
    // Hint 3 does not belong to step 0. If it is still shown after EnableNext, the step has not
    // cleared the other hints.
    l.ctl->i = 0;
    l.ctl->EnableNext();
    EXPECT_TRUE(l.hand(3)->shownSelf());
    // A reveal still pending when the step moves on shows nothing: its hint is hidden again.
    l.ctl->i = 1;
    l.ctl->EnableNext();
    // The reveal of step 1 is due at 0.5 s, so at 0.2 s it is still pending. Step 2 then starts
    // and is due at 0.7 s; the next wait ends at 0.8 s, past both moments.
    l.h.seconds(0.2);
    l.ctl->i = 2;
    l.ctl->EnableNext();
    l.h.seconds(0.6);
    EXPECT_FALSE(l.visible(l.hand(1)));
    EXPECT_TRUE(l.visible(l.hand(2)));
    // Step 8 hides every hint and reveals none; unknown steps change nothing.
    l.ctl->i = 8;
    l.ctl->EnableNext();
    l.h.seconds(0.6);
    for (int k = 0; k < 4; ++k)
        EXPECT_FALSE(l.hand(k)->shownSelf()) << k;
    // These lie just outside the steps 0 to 8. Hint 0 is shown again first because step 8 hid it,
    // so any hiding by an unknown step would be noticed.
    for (int bad : {-1, 9}) {
        l.hand(0)->setShown(true);
        l.ctl->i = bad;
        l.ctl->EnableNext();
        EXPECT_TRUE(l.hand(0)->shownSelf()) << bad;
    }
}

TEST(Line, EachPieceCountsOnceAndTheFifthMovesTheLineOn) {
    Line l;
    Object* first = l.piece(0);
    l.enter(first);
    l.enter(first);
    EXPECT_EQ(l.pot()->count, 1);
    EXPECT_EQ(first->parent(), l.pot()->MaterialPlace);
    // Pieces 1 to 3 bring the count to 4, one short of the step, so the line must still be at 0.
    for (int k = 1; k < 4; ++k)
        l.enter(l.piece(k));
    EXPECT_EQ(l.ctl->i, 0);
    // The oven carries no Material tag, and its contact must leave the count at 4.
    Object* other = l.h.find("Oven");
    Contact notMaterial;
    notMaterial.other.reset(other);
    l.pot()->onTriggerEnter(notMaterial);
    EXPECT_EQ(l.pot()->count, 4);
    l.enter(l.piece(4));
    EXPECT_EQ(l.ctl->i, 1);
    EXPECT_TRUE(first->get<Rigidbody>() && !first->get<Rigidbody>()->removed()) << "fixed only 2 s later";
    l.h.seconds(2.1);
    EXPECT_TRUE(first->get<Rigidbody>()->removed());
    EXPECT_TRUE(first->get<PolygonCollider>()->removed());
    EXPECT_TRUE(l.on("Door"));
}

TEST(Line, AFastPlayerCannotSkipTheHeatingNorLeaveLoosePieces) {
    Line l;
    l.fill();
    l.h.frames(2);
    // The door waits for the pieces to lie still in the pot: a press now does nothing, and no
    // piece is frozen where it happens to be.
    EXPECT_EQ(l.ctl->i, 1);
    EXPECT_FALSE(l.on("Door"));
    // The result of the tap is left unchecked on purpose: what counts is that the step is still 1
    // afterwards.
    l.h.tap("Door");
    EXPECT_EQ(l.ctl->i, 1);
    EXPECT_FALSE(l.pot()->MaterialPlace->children().front()->get<Rigidbody>()->removed());
    l.h.seconds(2.1);
    EXPECT_TRUE(l.pot()->MaterialPlace->children().front()->get<Rigidbody>()->removed());
    // From here the door takes the line from 1 to 2, the pot from 2 to 3 and the door again from 3
    // to 4.
    ASSERT_TRUE(l.h.tap("Door"));
    EXPECT_EQ(l.ctl->i, 2);
    l.dropOn(l.drop(), l.ctl->Pot);
    EXPECT_EQ(l.ctl->i, 3);
    ASSERT_TRUE(l.h.tap("Door"));
    EXPECT_EQ(l.ctl->i, 4);
    // No heating has been started, so after this wait the door must still be off. A delayed unlock
    // left over from an earlier step would show up here.
    l.h.seconds(2.2);
    EXPECT_FALSE(l.on("Door")) << "the door waits for the heating";
    EXPECT_TRUE(l.on("OvenButton"));
}

// Walks panel 0 from step 1 to step 8. The four door presses go 1 to 2, 3 to 4, 5 to 6 and 7 to 8;
// the oven drop, the heating and the second drop make the steps between.
TEST(Line, DoorStatesAndDrops) {
    Line l;
    l.fill();
    l.h.seconds(2.1);
    OvenDrop* oven = l.drop();
    Object* stranger = l.h.find("Bowl");
    // Drops of anything but the pot, or of nothing, are ignored by both targets.
    ASSERT_TRUE(l.h.tap("Door"));
    // The cast gives both entries of the braced list the same type; a bare nullptr would keep the
    // loop from compiling.
    for (Object* wrong : {stranger, static_cast<Object*>(nullptr)}) {
        l.dropOn(oven, wrong);
        PointerEvent e;
        e.dragged = wrong;
        l.h.get<PotDrop>("DropPot")->onDrop(e);
    }
    EXPECT_TRUE(oven->Drop);
    EXPECT_EQ(l.ctl->i, 2);
    EXPECT_FALSE(l.h.get<PotDrop>("DropPot")->enabled());
    l.dropOn(oven, l.ctl->Pot);
    EXPECT_FALSE(oven->Drop);
    EXPECT_EQ(l.ctl->Pot->parent(), oven->OvenPlace);
    EXPECT_FALSE(l.drag()->enabled());
    ASSERT_TRUE(l.h.tap("Door"));
    // OvenPlace is created after Door, so by sibling order the pot inside it would be drawn on
    // top. A Canvas of its own lets the door come out in front.
    EXPECT_NE(l.h.get<Canvas>("Door"), nullptr) << "the closed door is drawn over the pot";
    l.h.get<OvenButton>("OvenButton")->Button();
    l.h.seconds(11);
    EXPECT_EQ(l.ctl->i, 5);
    ASSERT_TRUE(l.h.tap("Door"));
    EXPECT_EQ(l.ctl->i, 6);
    EXPECT_TRUE(l.ctl->Pot->get<CanvasGroup>()->blocksRaycasts);
    l.dropOn(oven, l.ctl->Pot); // the oven takes the pot once
    EXPECT_EQ(l.ctl->i, 6);
    PointerEvent out;
    out.dragged = l.ctl->Pot;
    // dropOn takes an oven, so the drop on the other target repeats its preparation by hand.
    l.ctl->Pot->get<CanvasGroup>()->blocksRaycasts = false;
    l.h.get<PotDrop>("DropPot")->onDrop(out);
    EXPECT_EQ(l.ctl->i, 7);
    EXPECT_EQ(l.ctl->Pot->parent(), l.h.find("DropPot"));
    ASSERT_TRUE(l.h.tap("Door"));
    EXPECT_EQ(l.ctl->i, 8);
    EXPECT_EQ(oven->buttonClick, 4);
    // A 5th press does nothing.
    l.ctl->i = 8;
    // Calls the method itself, so a button that is switched off cannot be what stops the fifth
    // press.
    oven->ClickOvenDoor();
    EXPECT_EQ(oven->buttonClick, 4);
    EXPECT_EQ(l.ctl->i, 8);
    l.h.seconds(3.2);
    EXPECT_TRUE(l.h.find("Panel1")->shownSelf());
    EXPECT_FALSE(l.h.find("Panel0")->shownSelf());
}

TEST(Line, ThePotLetGoAwayFromATargetShowsItsHintAgain) {
    Line l;
    l.fill();
    l.h.seconds(2.1);
    ASSERT_TRUE(l.h.tap("Door"));
    // The hint must have been revealed before the drag starts, or finding it shown afterwards
    // would prove nothing about its return.
    l.h.seconds(0.6);
    ASSERT_TRUE(l.visible(l.hand(2)));
    // A real drag, unlike dropOn: it passes through the pot's drag handlers and ends away from
    // both targets, so the step has to stay at 2.
    ASSERT_TRUE(l.h.dragTo("Pot", {-3, 3}));
    l.h.frames(1);
    EXPECT_TRUE(l.hand(2)->shownSelf());
    EXPECT_EQ(l.ctl->i, 2);
}

TEST(Line, PanelOneRunsOnceThroughAndLeavesByTheFlag) {
    for (bool contest : {false, true}) {
        Line l;
        GameManager::Instance->MultiMode = contest;
        // Skips panel 0 by asking for the next panel directly. The flag is set beforehand because
        // it decides which scene the line leaves for.
        CaseMakeScenes::instance->ChangeMenu();
        l.h.seconds(3.1);
        // Read after the change of panel, since panel 1 and the CaseMaking on it start hidden.
        CaseMaking* making = CaseMaking::Instance;
        ASSERT_NE(making, nullptr);
        ASSERT_TRUE(l.h.tap("LiquidPot"));
        l.h.get<LiquidPot>("LiquidPot")->PotButton(); // a second pour does nothing
        l.h.seconds(1.1);
        EXPECT_EQ(making->i, 1);
        ASSERT_TRUE(l.h.tap("Compress"));
        // The two waits add up to 12 s after the press: the pressing must still run at 5 s and be
        // over by 12 s.
        l.h.seconds(5);
        EXPECT_EQ(making->i, 1) << "still pressing";
        l.h.seconds(7);
        EXPECT_EQ(making->i, 2);
        EXPECT_TRUE(l.h.find("PressedPouch")->shownSelf());
        // The same button serves twice. Its first press starts the pressing, and this one moves
        // step 2 to 3, after which CaseMake accepts a tap.
        ASSERT_TRUE(l.h.tap("Compress"));
        EXPECT_EQ(making->i, 3);
        ASSERT_TRUE(l.h.tap("CaseMake"));
        l.h.get<Pouch>("CaseMake")->ButtonClick(); // a second press does nothing
        l.h.seconds(0.3);
        EXPECT_TRUE(making->Case->shownSelf());
        l.h.seconds(3.2);
        EXPECT_EQ(l.h.scenes().activeName(), contest ? "MultiMode" : "SimpleMode");
    }
}

} // namespace
} // namespace pp
