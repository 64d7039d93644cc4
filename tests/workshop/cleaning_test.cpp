// The three cleaning stages as their tools count them: spots sprayed once each, drops faded and
// wiped, the dust with them, and the air gun's bar filled only while pressed.
#include "workshop/liquid_cleaner.h"
#include "workshop/towel_clean.h"
#include "workshop_fixture.h"

#include <gtest/gtest.h>

namespace pp::test {
namespace {

// Each pass of the loop sprays one spot, touches it again to show that it no longer counts, and
// then waits for the next spot. The timed checks after the loop are measured from the last spray.
TEST(Cleaner, SpraysEachSpotOnceAndTheSeventhEndsTheStage) {
    Workshop w;
    w.menu().ButtonClick(0);
    w.h.frames(1);
    Object* cleaner = w.find("Canvas/Cleaner");
    auto* spray = cleaner->get<Level2Cleaner>();
    ASSERT_TRUE(cleaner->shownInHierarchy());
    EXPECT_TRUE(w.water[1]->shownInHierarchy()) << "the played shape's spots show at start";
    double sprayedLast = 0;
    for (int s = 0; s < Level2Cleaner::spots; ++s) {
        SCOPED_TRACE(s);
        ASSERT_TRUE(w.spot(s)->shownInHierarchy());
        w.moveOnto(cleaner, w.spot(s));
        // Taken right after the contact, because the moves that follow let more time pass before
        // the end sequence is checked.
        sprayedLast = w.h.engine().time().time;
        EXPECT_EQ(spray->i, s + 1);
        EXPECT_FALSE(w.spot(s)->children()[0]->shownSelf()) << "its marker goes";
        ASSERT_EQ(w.spot(s)->children().size(), 2u) << "a drop is left on it";
        EXPECT_EQ(w.spot(s)->children()[1]->tag, "WaterDrop");
        // Back on the same spot: it was sprayed already.
        w.moveAway(cleaner);
        w.moveOnto(cleaner, w.spot(s));
        EXPECT_EQ(spray->i, s + 1);
        w.moveAway(cleaner);
        // The last spot has no successor to wait for.
        if (s + 1 < Level2Cleaner::spots) {
            EXPECT_FALSE(w.spot(s + 1)->shownSelf());
            w.h.seconds(0.3);
            EXPECT_TRUE(w.spot(s + 1)->shownSelf()) << "the next spot shows 0.3 s later";
        }
    }
    // The end: the bottle stops at +0.8 s and hides at +1.8 s, and the towel stage opens.
    auto until = [&](double t) { w.h.seconds(sprayedLast + t - w.h.engine().time().time); };
    // The waits are given as times since the last spray, less what has already passed. Each change
    // is checked 0.05 s before and after it is due: 0.75 and 0.85 around 0.8, 1.75 and 1.85 around
    // 1.8.
    until(0.75);
    EXPECT_TRUE(cleaner->get<MyDragScript>()->enabled());
    until(0.85);
    EXPECT_FALSE(cleaner->get<MyDragScript>()->enabled());
    until(1.75);
    EXPECT_TRUE(cleaner->shownInHierarchy());
    EXPECT_EQ(w.menu().CurrentButton, 0);
    until(1.85);
    EXPECT_FALSE(cleaner->shownInHierarchy());
    EXPECT_EQ(w.menu().CurrentButton, 1);
    EXPECT_TRUE(w.enabled("Canvas/LeftMenuLevel2/Button1"));
    EXPECT_FALSE(w.enabled("Canvas/LeftMenuLevel2/Button0"));
    EXPECT_EQ(spray->i, Level2Cleaner::spots) << "no eighth spot";
}

// Rubs the towel over a drop n times (each a new contact).
void rub(Workshop& w, Object* drop, int n) {
    auto* towel = w.find("Canvas/Towel")->get<Level2Towel>();
    // The contacts go straight to the handler with no frame between them, so a drop whose removal
    // was requested by one rub is still there for the next.
    for (int k = 0; k < n; ++k) {
        Contact c;
        c.other = Weak<Object>(drop);
        towel->onTriggerEnter(c);
    }
}

TEST(Towel, ADropGoesAtItsTenthRubAndTheSeventhEndsTheStageWithOnePausePoint) {
    Workshop w;
    w.sprayAll();
    // Two seconds outlast the bottle's end sequence of 1.8 s, which is what moves the menu on to
    // the towel.
    w.h.seconds(2);
    ASSERT_EQ(w.menu().CurrentButton, 1);
    w.menu().ButtonClick(1);
    w.h.frames(1);
    auto* towel = w.find("Canvas/Towel")->get<Level2Towel>();
    Image* dust = w.dusts[1]->get<Image>();
    // The weak reference can tell that the dust is gone, which the plain Image pointer above
    // cannot.
    Weak<Object> dustLeft(w.dusts[1]);
    const int before = w.pausePoints();
    // A wiped drop takes its spot with it: take the drops first.
    std::vector<Object*> drops;
    for (int d = 0; d < Level2Towel::drops; ++d)
        drops.push_back(w.spot(d)->children()[1]);
    for (int d = 0; d < Level2Towel::drops; ++d) {
        SCOPED_TRACE(d);
        Object* drop = drops[static_cast<size_t>(d)];
        // Nine rubs and then one pin the limit at exactly ten; the eleventh, still before a frame
        // has run, must not count the drop twice.
        rub(w, drop, 9);
        EXPECT_FALSE(drop->destroyRequested()) << "nine rubs leave it faint";
        EXPECT_EQ(towel->i, d);
        rub(w, drop, 1);
        EXPECT_TRUE(drop->destroyRequested()) << "the tenth wipes it";
        EXPECT_EQ(towel->i, d + 1);
        rub(w, drop, 1);
        EXPECT_EQ(towel->i, d + 1) << "a wiped drop counts once, also when touched again in its step";
        // The dust loses a tenth for each drop: 0.9 after the first, 0.4 after the sixth. It is
        // not read after the seventh, which removes it altogether.
        if (d + 1 < Level2Towel::drops) {
            EXPECT_NEAR(dust->color.a, 1 - 0.1f * static_cast<float>(d + 1), 1e-4);
        }
        // Lets the requested removal take place before the next drop is rubbed.
        w.h.frames(1);
    }
    EXPECT_FALSE(dustLeft) << "the dust goes with the seventh drop";
    // The towel leaves in two steps: first it can no longer be dragged, then it hides and the menu
    // moves on.
    w.h.seconds(0.3);
    EXPECT_FALSE(w.find("Canvas/Towel")->get<MyDragScript>()->enabled());
    w.h.seconds(1.0);
    EXPECT_FALSE(w.find("Canvas/Towel")->shownInHierarchy());
    EXPECT_EQ(w.menu().CurrentButton, 2);
    // Seven drops are wiped, but the stage as a whole adds just one pause point.
    EXPECT_EQ(w.pausePoints() - before, 1);
}

TEST(TowelMenu, AChoiceSwapsTheTowelAndChoicesWhileItChangesAreIgnored) {
    Workshop w;
    // Jumps straight to the towel stage by setting the stage number and having the menu apply it,
    // so no spots need spraying.
    w.menu().CurrentButton = 1;
    w.menu().EnableButton();
    w.menu().ButtonClick(1);
    w.h.frames(1);
    auto* towels = w.find("Canvas/BottomMenu/View/Page1")->get<TowelMenu>();
    Image* towel = w.find("Canvas/Towel")->get<Image>();
    EXPECT_EQ(w.find("Canvas/BottomMenu/View/Page1/Towel0")->get<Image>()->color.a, 1)
        << "towel 0 is highlighted";
    EXPECT_EQ(w.find("Canvas/BottomMenu/View/Page1/Towel2")->get<Image>()->color.a, 0.5f);
    // Two choices with no time between them: the second arrives while the first is still changing,
    // so towel 2 must be the one that appears.
    towels->ChangeTowel(2);
    towels->ChangeTowel(3);
    w.h.seconds(0.55);
    EXPECT_EQ(towel->sprite, plain("towel_2"));
    // The picture is already swapped at 0.55 s, but the change may still be running. After 0.2 s
    // more, the same choice of towel 3 is accepted.
    w.h.seconds(0.2);
    towels->ChangeTowel(3);
    w.h.seconds(0.55);
    EXPECT_EQ(towel->sprite, plain("towel_3"));
}

// A workshop opened directly at the air gun stage, with the objects these tests use looked up
// once. The pointers belong to the scene and are only borrowed here.
struct Gun : Workshop {
    Object* gun = nullptr;
    AirGunLevel2* air = nullptr;
    Image* fill = nullptr;
    Gun() {
        menu().CurrentButton = 2;
        menu().EnableButton();
        menu().ButtonClick(2);
        h.frames(1);
        gun = find("Canvas/AirGun");
        air = gun->get<AirGunLevel2>();
        fill = find("Canvas/ProgressInfo/Fill")->get<Image>();
    }
    // The wet patch of case shape 1, the one being played.
    Object* patch() { return wets[1]->children()[0]; }
    // Calls the gun's handler directly with an empty event, so the gun need not be under a
    // pointer.
    void press() {
        PointerEvent e;
        air->onPointerDown(e);
    }
    void release() {
        PointerEvent e;
        air->onPointerUp(e);
    }
};

TEST(AirGun, FillsOnlyWhilePressedOverAWetPatch) {
    Gun g;
    // The gun is over the patch before the trigger is pressed, so pressing has to work with a
    // contact that began earlier.
    g.moveOnto(g.gun, g.patch());
    g.h.seconds(2);
    EXPECT_EQ(g.fill->fillAmount, 0) << "blowing needs the trigger";
    g.press();
    EXPECT_TRUE(g.toolSounding());
    EXPECT_TRUE(g.find("Canvas/ProgressInfo")->shownSelf());
    g.h.seconds(5);
    // Five seconds fill half the bar, so a full one takes about ten.
    EXPECT_NEAR(g.fill->fillAmount, 0.5f, 0.01f);
    EXPECT_LT(g.wets[1]->get<Image>()->color.a, 0.52f) << "the sheen fades as the bar fills";
    g.release();
    EXPECT_FALSE(g.toolSounding());
    // Compared exactly below: after release the bar must neither go on filling nor drain.
    const float kept = g.fill->fillAmount;
    g.h.seconds(1);
    EXPECT_EQ(g.fill->fillAmount, kept) << "the fill stays where it was";
}

TEST(AirGun, TwoPatchesFullInOneStepEndTheStageOnce) {
    Gun g;
    // A second patch over the first: both report the step that fills the bar.
    Object* second = g.h.engine().spawn(
        [](Scene& sc, Object* parent) -> Object* {
            Node p = Ui(sc).wrap(parent).child("Patch2").size(200, 200).tag("Dry");
            p.add<BoxCollider>()->fitRect = true;
            p.add<Rigidbody>()->type = BodyType::Static;
            return p;
        },
        g.wets[1]);
    ASSERT_TRUE(second);
    // Only 0.001 of the bar is missing. At about a tenth per second that takes some 0.01 s, so the
    // bar fills within the few frames run below.
    g.fill->fillAmount = 0.999f;
    g.moveOnto(g.gun, g.patch());
    const int before = g.pausePoints();
    g.press();
    g.h.frames(3);
    EXPECT_EQ(g.fill->fillAmount, 1);
    EXPECT_FALSE(g.air->done);
    // Checked while the end sequence is still waiting. A second report that was not ignored would
    // show up here as a second routine, and below as a second pause point.
    EXPECT_EQ(g.air->runningRoutines(), 1) << "one end sequence";
    EXPECT_EQ(g.pausePoints() - before, 1);
    EXPECT_FALSE(g.wets[1]->shownSelf()) << "the case is dry";
    g.h.seconds(1.1);
    EXPECT_EQ(g.menu().CurrentButton, 3);
    EXPECT_FALSE(g.gun->get<MyDragScript>()->enabled());
    EXPECT_TRUE(g.enabled("Canvas/LeftMenuLevel2/Button5"));
    EXPECT_FALSE(g.find("Canvas/LeftMenuLevel2/Button2")->shownSelf()) << "the stage buttons go";
}

TEST(AirGun, AHeldGunHiddenLetsGoOfItsLoop) {
    Gun g;
    g.press();
    ASSERT_TRUE(g.toolSounding());
    // No pointer release is sent, so hiding alone has to clear the pressed state and stop the
    // sound.
    g.gun->setShown(false);
    EXPECT_FALSE(g.air->Pressed);
    EXPECT_FALSE(g.toolSounding());
}

// The eight-spot variants spray and wipe silently, and end by hiding without moving the stages on.
TEST(Variants, EightSpotsAndEightDropsThenTheyHide) {
    Workshop w;
    Object* spots = w.water[1];
    // The workshop comes with seven spots, so this adds the eighth.
    for (int s = Level2Cleaner::spots; s < 8; ++s) {
        Object* extra = w.h.engine().spawn(
            [](Scene& sc, Object* parent) -> Object* {
                Node spot = Ui(sc).wrap(parent).child("Water").size(40, 40).at(150, -200).hidden();
                spot.add<BoxCollider>()->fitRect = true;
                spot.image("Marker").stretch().raycast(false);
                return spot;
            },
            spots);
        ASSERT_TRUE(extra);
    }
    spots->setShown(true);
    Object* tool = w.h.engine().spawn(
        [&](Scene& sc, Object* parent) -> Object* {
            Node c = Ui(sc).wrap(parent).image("Liquid").size(60, 60).at(-400, -600);
            trigger(c);
            auto* variant = c.add<LiquidCleaner>();
            // The variant works on the workshop's own spots and leaves the same kind of drop as
            // the normal cleaner. These fields are set while the object is being built, before its
            // first frame.
            variant->Water = w.water;
            variant->Drop = w.find("Canvas/Cleaner")->get<Level2Cleaner>()->Drop;
            // The rag is built beside the bottle, but only the bottle is returned, so the rag is
            // looked up by its path later.
            Node towel = Ui(sc).wrap(parent).image("Rag").size(60, 60).at(-400, -600);
            towel.add<TowelClean>()->Dust = w.dusts;
            return c;
        },
        w.find("Canvas"));
    w.h.frames(1);
    // Counted after the set-up, so any sound played by either tool makes the comparison at the end
    // fail.
    const size_t sounds = w.mixer().played.size();
    std::vector<Object*> drops;
    for (int s = 0; s < 8; ++s) {
        Object* spot = spots->children()[static_cast<size_t>(s)];
        spot->setShown(true);
        w.moveOnto(tool, spot);
        w.moveAway(tool);
        ASSERT_EQ(spot->children().size(), 2u) << s;
        Object* drop = spot->children()[1];
        EXPECT_EQ(drop->localScale().x, 1) << "full size";
        EXPECT_NEAR(drop->position().x, spot->position().x, 1e-4) << "right on the spot";
        drops.push_back(drop);
        w.h.seconds(0.35);
    }
    // With the 0.35 s already waited after the eighth spot, at least 1.95 s have passed since the
    // last spray.
    w.h.seconds(1.6);
    EXPECT_FALSE(tool->shownSelf());
    EXPECT_EQ(w.menu().CurrentButton, 0) << "the stages stay where they were";
    auto* rag = w.find("Canvas/Rag")->get<TowelClean>();
    // Eight drops with ten contacts each. No frame runs inside the loop, so the collected pointers
    // stay usable throughout.
    for (Object* drop : drops)
        for (int k = 0; k < 10; ++k) {
            Contact c;
            c.other = Weak<Object>(drop);
            rag->onTriggerEnter(c);
        }
    EXPECT_EQ(rag->i, 8);
    w.h.seconds(1.4);
    EXPECT_FALSE(w.find("Canvas/Rag")->shownSelf());
    EXPECT_EQ(w.mixer().played.size(), sounds) << "not a sound from either";
    EXPECT_EQ(w.menu().CurrentButton, 0);
}

} // namespace
} // namespace pp::test
