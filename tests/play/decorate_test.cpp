// The decoration stations in the played workshop (stickers 8, diamonds 9, keychains 10): a choice
// puts a decoration in its options frame on the placement point, which is dragged, zoomed, and
// confirmed onto the case or removed; a hand-in settles one still pending; a visit starts with no
// decorating choices.
#include "casemaking/case_make_scenes.h"
#include "casemaking/drag.h"
#include "casemaking/my_drag_script.h"
#include "competition/timer.h"
#include "content/scenes.h"
#include "platform/button.h"
#include "platform/canvas.h"
#include "platform/collider.h"
#include "platform/headless/harness.h"
#include "platform/headless_mixer.h"
#include "platform/image.h"
#include "platform/object_helpers.h"
#include "platform/preset_animation.h"
#include "platform/random.h"
#include "platform/trigger_handler.h"
#include "play/workshop_visit.h"
#include "shell/game_manager.h"
#include "shop/order_values.h"
#include "support/class_refs.h"
#include "workshop/instantiate_object.h"
#include "workshop/instantiate_options.h"
#include "workshop/left_menu_level2.h"

#include <cmath>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace pp {
namespace {

const std::string bar = "Canvas/Workshop/UI/BottomMenu";
const std::string playedCase = "Canvas/Workshop/GamePlay/Case/Case1";
enum Page { Stickers = 8, Diamonds = 9, Keychains = 10 };

// The workshop of shape 1 from the line, cleaned (the cleaning is its own test), in the
// decoration phase.
struct DecorationVisit {
    test::FreshClassRefs refs;
    Harness h{registerScenes};

    bool contest = false;

    explicit DecorationVisit(bool inContest = false) : contest(inContest) { arrive(); }

    // From the line's last step into the workshop, past its opening interstitial, to the stations.
    void arrive() {
        test::arriveInTheWorkshop(h, 1, contest);
        LeftMenuLevel2::Instance->CurrentButton = 3;
        LeftMenuLevel2::Instance->EnableButton();
        h.seconds(0.5);
    }

    static const char* pageName(Page p) {
        return p == Stickers ? "Stickers" : p == Diamonds ? "Diamonds" : "KeyChains";
    }
    InstantiateObject* page(Page p) { return h.get<InstantiateObject>(bar + "/Scroll/" + pageName(p)); }
    // Opens page p from the left menu (the bar's back control first, when a page is open).
    InstantiateObject* open(Page p) {
        if (Object* back = h.find("BackButton");
            back && back->shownInHierarchy() && page(p) && !page(p)->object().shownInHierarchy()) {
            for (Page other : {Stickers, Diamonds, Keychains})
                if (page(other)->object().shownInHierarchy()) {
                    EXPECT_TRUE(h.tap("BackButton")) << h.lastError();
                    h.seconds(0.8);
                }
        }
        EXPECT_TRUE(h.tap("Canvas/Workshop/LeftMenuLevel2/Button[" + std::to_string(p) + "]"))
            << h.lastError();
        h.seconds(0.8);
        EXPECT_TRUE(page(p)->object().shownInHierarchy());
        return page(p);
    }
    // Taps item button i (one of the four in the bar's window) and returns the new decoration.
    Object* choose(Page p, int i) {
        EXPECT_TRUE(h.tap(bar + "/Scroll/" + pageName(p) + "/Button[" + std::to_string(i) + "]"))
            << h.lastError();
        return newest();
    }
    // A place in the drag box, on screen, where a diamond does not overlap the point.
    static constexpr Vec3 offThePoint{-330, 500, 0};
    Object* point() { return h.find("InstantiatePoint"); }
    std::vector<Object*> pending() {
        std::vector<Object*> out;
        for (Object* c : point()->children())
            if (c->tag == "IntanceObject" && !c->destroyRequested()) out.push_back(c);
        return out;
    }
    Object* newest() {
        auto all = pending();
        return all.empty() ? nullptr : all.back();
    }
    Object* onCase() { return h.find(playedCase + "/Decorations"); }
    static float worldScale(const Object* o) { return std::hypot(o->worldMatrix().a, o->worldMatrix().b); }
    static InstantiateOptions* options(Object* d) { return d->get<InstantiateOptions>(); }
    static Object* confirm(Object* d) { return d->child("Options/Ok"); }
    static float confirmIcon(Object* d) { return confirm(d)->children()[0]->get<Image>()->color.a; }
    // Clips started so far.
    size_t heard() { return static_cast<HeadlessMixer&>(h.engine().audio()).played.total(); }
    GameManager& game() { return *GameManager::Instance; }
    Order_Values& order() { return *Order_Values::instance; }
};

TEST(Decorations, APageCountsOnceAndStacksItsDecorationsUnderThePointWhereKeyChainsKeepsOne) {
    DecorationVisit v;
    InstantiateObject* diamonds = v.open(Diamonds);
    EXPECT_FALSE(v.point()->shownSelf()) << "nothing is made by showing the page";
    EXPECT_FLOAT_EQ(diamonds->Buttons[0]->get<Image>()->color.a, 1) << "item 0 highlighted";
    const int count = v.game().Count;

    Object* first = v.choose(Diamonds, 2);
    ASSERT_TRUE(first);
    EXPECT_EQ(v.game().Count, count + 1);
    EXPECT_TRUE(v.point()->shownSelf());
    EXPECT_TRUE(v.h.get<PresetAnimation>(bar)->isPlaying("Close")) << "the bar closes";
    EXPECT_FALSE(diamonds->Done);
    EXPECT_EQ(v.order().pouch_Diamond, 2) << "the choice is recorded on the press";
    EXPECT_FLOAT_EQ(first->localPosition().z, -10);
    Object* picture = first->children()[0];
    EXPECT_EQ(picture->get<Image>()->sprite.texture, diamonds->ObjSprites[2].texture);
    EXPECT_EQ(picture->sizeDelta(), diamonds->ObjSprites[2].size) << "at its natural size";
    // One handler moves a decoration: Drag is there but off, and converts with the station's canvas.
    EXPECT_TRUE(first->get<MyDragScript>()->enabled());
    EXPECT_FALSE(first->get<Drag>()->enabled());
    EXPECT_EQ(first->get<Drag>()->canvas, diamonds->canvas);

    diamonds->InstantiateItem(5); // bound to no button: it keeps the pending one
    ASSERT_EQ(v.pending().size(), 2u);
    EXPECT_FLOAT_EQ(v.newest()->localPosition().z, -12);
    EXPECT_EQ(v.game().Count, count + 1) << "once per page";
    diamonds->KeyChains(6);
    v.h.frames(1);
    ASSERT_EQ(v.pending().size(), 1u) << "KeyChains keeps only the new one";
    EXPECT_EQ(DecorationVisit::options(v.newest())->item, 6);
    EXPECT_TRUE(v.point()->child("Area")) << "the point's highlight is no decoration";

    diamonds->BtnID = 4;
    diamonds->getReward();
    v.h.frames(1);
    ASSERT_EQ(v.pending().size(), 1u);
    EXPECT_EQ(DecorationVisit::options(v.newest())->item, 4);
}

TEST(Decorations, TheConfirmIsOnOnlyWhileTheDecorationOverlapsThePoint) {
    DecorationVisit v;
    v.open(Diamonds)->KeyChains(1); // as the press does, without the frames a tap takes
    Object* d = v.newest();
    ASSERT_TRUE(d);
    EXPECT_FALSE(DecorationVisit::options(d)->confirmEnabled()) << "not before a physics step has seen it";
    EXPECT_FLOAT_EQ(DecorationVisit::confirmIcon(d), 0.5f);
    v.h.frames(2);
    EXPECT_TRUE(DecorationVisit::options(d)->confirmEnabled());
    EXPECT_FLOAT_EQ(DecorationVisit::confirmIcon(d), 1);
    d->setLocalPosition(DecorationVisit::offThePoint);
    v.h.frames(2);
    EXPECT_FALSE(buttonInteractable(DecorationVisit::confirm(d)));
    EXPECT_FLOAT_EQ(DecorationVisit::confirmIcon(d), 0.5f);
    v.h.tap(DecorationVisit::confirm(d)->path());
    v.h.frames(1);
    EXPECT_EQ(d->parent(), v.point()) << "a press on the dimmed confirm does nothing";
    d->setLocalPosition({40, -30, 0});
    v.h.frames(2);
    EXPECT_TRUE(DecorationVisit::options(d)->confirmEnabled());
}

TEST(Decorations, ZoomStepsATenthOfTheMadeSizeThreeEachWayAndQuickPressesSettle) {
    struct Case {
        const char* presses; // + zoom in, - zoom out
        float scale;
        int heard; // clicks the presses make
    };
    const Case cases[] = {
        {"+", 1.1f, 1}, {"++", 1.2f, 2},  {"+++", 1.3f, 3},   {"++++", 1.3f, 3},
        {"-", 0.9f, 1}, {"---", 0.7f, 3}, {"-----", 0.7f, 3}, {"+++--", 1.1f, 5},
    };
    DecorationVisit v;
    v.open(Diamonds);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.presses);
        Object* d = v.choose(Diamonds, 0);
        ASSERT_TRUE(d);
        v.h.frames(1);
        const size_t before = v.heard();
        for (const char* p = c.presses; *p; ++p) {
            if (*p == '+')
                DecorationVisit::options(d)->ZoomIn();
            else
                DecorationVisit::options(d)->ZoomOut();
            v.h.seconds(0.25);
        }
        EXPECT_NEAR(d->localScale().x, c.scale, 1e-4f);
        EXPECT_NEAR(d->localScale().y, c.scale, 1e-4f);
        EXPECT_EQ(v.heard() - before, static_cast<size_t>(c.heard)) << "presses beyond three are silent";
        DecorationVisit::options(d)->Remove();
        v.h.seconds(0.4);
    }

    // Presses quicker than a zoom never drift: each one aims at the made size plus its step.
    Object* d = v.choose(Diamonds, 3);
    ASSERT_TRUE(d);
    Random random(7);
    for (int k = 0; k < 40; ++k) {
        if (random.range(0, 2) == 0)
            DecorationVisit::options(d)->ZoomIn();
        else
            DecorationVisit::options(d)->ZoomOut();
        v.h.seconds(0.05);
    }
    v.h.seconds(0.3);
    const int i = DecorationVisit::options(d)->i;
    EXPECT_LE(std::abs(i), 3);
    EXPECT_NEAR(d->localScale().x, 1 + 0.1f * static_cast<float>(i), 1e-4f);
}

TEST(Decorations, OkPutsItOnTheCaseWhereItLayForGood) {
    DecorationVisit v;
    v.game().z = 5; // confirmed depths go on from the ones before
    InstantiateObject* diamonds = v.open(Diamonds);
    Object* d = v.choose(Diamonds, 2);
    ASSERT_TRUE(d);
    v.h.frames(2);
    DecorationVisit::options(d)->ZoomIn();
    v.h.seconds(0.1); // confirmed mid-zoom: the zoom ends where it was
    const Vec3 world = d->position();
    const float scaleNow = DecorationVisit::worldScale(d);
    ASSERT_TRUE(v.h.tap(DecorationVisit::confirm(d)->path())) << v.h.lastError();
    v.h.frames(1);
    EXPECT_EQ(d->parent(), v.onCase());
    EXPECT_NEAR(d->position().x, world.x, 1e-4f);
    EXPECT_NEAR(d->position().y, world.y, 1e-4f);
    EXPECT_FLOAT_EQ(d->localPosition().z, 5);
    EXPECT_EQ(v.game().z, 6);
    EXPECT_TRUE(diamonds->Done);
    EXPECT_TRUE(v.game().LeftDone);
    EXPECT_FALSE(v.point()->shownSelf());
    EXPECT_TRUE(v.h.get<PresetAnimation>(bar)->isPlaying("Open")) << "the bar opens again";
    EXPECT_EQ(d->children().size(), 1u) << "the frame is gone";
    EXPECT_EQ(diamonds->confirmedItem(), 2);
    v.h.seconds(0.5);
    EXPECT_NEAR(DecorationVisit::worldScale(d), scaleNow, 1e-4f) << "the zoom stopped with Ok";
    // Nothing moves it any more: no touches, no drags, no contacts.
    EXPECT_FALSE(d->children()[0]->get<Image>()->raycastTarget);
    EXPECT_FALSE(d->get<Drag>()->enabled());
    EXPECT_FALSE(d->get<MyDragScript>()->enabled());
    EXPECT_FALSE(d->get<Collider>()->enabled());
    Contact again;
    again.other = v.point();
    DecorationVisit::options(d)->onTriggerEnter(again); // as a contact would, its frame gone
    EXPECT_FALSE(DecorationVisit::options(d)->confirmEnabled());

    // The next one, from another page, lies above it.
    v.open(Keychains);
    Object* k = v.choose(Keychains, 0);
    ASSERT_TRUE(k);
    v.h.frames(2);
    DecorationVisit::options(k)->Ok();
    v.h.frames(1);
    EXPECT_FLOAT_EQ(k->localPosition().z, 6);
    EXPECT_EQ(v.onCase()->children().size(), 2u);

    // And in the next visit, above both.
    v.arrive();
    v.open(Diamonds);
    Object* next = v.choose(Diamonds, 0);
    ASSERT_TRUE(next);
    v.h.frames(2);
    DecorationVisit::options(next)->Ok();
    EXPECT_FLOAT_EQ(next->localPosition().z, 7);
}

TEST(Decorations, RemovePutsBackThePagesLastConfirmedChoice) {
    DecorationVisit v;
    InstantiateObject* diamonds = v.open(Diamonds);
    Object* kept = v.choose(Diamonds, 2);
    v.h.frames(2);
    DecorationVisit::options(kept)->Ok();
    v.h.seconds(0.5);
    Object* tried = v.choose(Diamonds, 3);
    ASSERT_TRUE(tried);
    EXPECT_EQ(v.order().pouch_Diamond, 3);
    v.h.frames(2);
    ASSERT_TRUE(v.h.tap(tried->child("Options/Remove")->path())) << v.h.lastError();
    v.h.frames(1);
    EXPECT_TRUE(v.pending().empty());
    EXPECT_EQ(v.order().pouch_Diamond, 2) << "the case shows diamond 2, and so does the order";
    EXPECT_TRUE(diamonds->Done);
    EXPECT_FALSE(v.point()->shownSelf());
    EXPECT_TRUE(v.game().LeftDone);

    // A page with nothing confirmed records none.
    v.open(Keychains);
    Object* k = v.choose(Keychains, 1);
    EXPECT_EQ(v.order().pouch_Keychain, 1);
    DecorationVisit::options(k)->Remove();
    EXPECT_EQ(v.order().pouch_Keychain, Order_Values::none);
}

TEST(Decorations, ConfirmingOrRemovingFreesThePageThatMadeIt) {
    DecorationVisit v;
    InstantiateObject* diamonds = v.open(Diamonds);
    InstantiateObject* keychains = v.page(Keychains);
    diamonds->KeyChains(1);
    keychains->KeyChains(2); // the page made last is the class-wide Instance
    ASSERT_EQ(v.pending().size(), 2u);
    Object* diamond = v.pending()[0];
    DecorationVisit::options(diamond)->Remove();
    EXPECT_TRUE(diamonds->Done);
    EXPECT_FALSE(keychains->Done) << "its keychain is still pending";
    keychains->KeyChains(4);
    v.h.frames(1);
    ASSERT_EQ(v.pending().size(), 1u) << "the pending keychain made way for the new one";
    EXPECT_EQ(DecorationVisit::options(v.newest())->item, 4);
}

// Where each page's decorations may be dragged (about the point), and that decoration and frame
// stay on screen and above the banner in every corner of it at the largest zoom.
TEST(Decorations, DragBoxesKeepDecorationAndFrameOnScreen) {
    struct Case {
        Page page;
        Rect box; // x, y, width, height about the point
    };
    const Case cases[] = {
        {Keychains, {-300, -500, 500, 1050}},
        {Stickers, {-330, -560, 500, 1060}},
        {Diamonds, {-330, -560, 500, 1060}},
    };
    DecorationVisit v;
    for (const Case& c : cases) {
        SCOPED_TRACE(DecorationVisit::pageName(c.page));
        InstantiateObject* page = v.page(c.page);
        page->KeyChains(0);
        v.h.frames(1);
        Object* d = v.newest();
        auto* drag = d->get<MyDragScript>();
        EXPECT_EQ(drag->Type, MyDragScript::PositionType::LocalPosition);
        EXPECT_FLOAT_EQ(drag->X1, c.box.x);
        EXPECT_FLOAT_EQ(drag->X2, c.box.right());
        EXPECT_FLOAT_EQ(drag->Y1, c.box.y);
        EXPECT_FLOAT_EQ(drag->Y2, c.box.top());
        d->setLocalScale({1.3f, 1.3f, 1});
        for (float x : {c.box.x, c.box.right()})
            for (float y : {c.box.y, c.box.top()}) {
                d->setLocalPosition({x, y, 0});
                for (Object* part : d->child("Options")->children()) {
                    const Rect r = part->localRect();
                    for (Vec2 corner : {Vec2{r.x, r.y}, Vec2{r.right(), r.top()}}) {
                        const Vec2 w = part->transformPoint(corner);
                        EXPECT_GE(w.x, -5.4f) << part->name << " at " << x << ", " << y;
                        EXPECT_LE(w.x, 5.4f) << part->name << " at " << x << ", " << y;
                        EXPECT_GE(w.y, -9.6f + 1.7f) << part->name << " at " << x << ", " << y;
                        EXPECT_LE(w.y, 9.6f) << part->name << " at " << x << ", " << y;
                    }
                }
            }
        DecorationVisit::options(d)->Remove();
        v.h.frames(1);
    }

    // A finger pushing a keychain far up and right stops it at the box.
    v.open(Keychains);
    Object* k = v.choose(Keychains, 2);
    ASSERT_TRUE(v.h.press(k->children()[0]->path()));
    ASSERT_TRUE(v.h.moveBy({2000, 3000}, 12));
    ASSERT_TRUE(v.h.release());
    EXPECT_NEAR(k->localPosition().x, 200, 1e-3f);
    EXPECT_NEAR(k->localPosition().y, 550, 1e-3f);
}

// Done while a decoration is still in its frame: it is confirmed if it may be, else taken off,
// before the pouch is compared with the order.
TEST(Decorations, AHandInSettlesAPendingDecorationBeforeTheComparison) {
    struct Case {
        bool contest;
        bool overThePoint;
        int diamondOnPouch; // what the comparison sees
        size_t onCase;
    };
    const Case cases[] = {
        {false, true, 3, 2u},
        {false, false, 2, 1u},
        {true, true, 3, 2u},
        {true, false, 2, 1u},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.contest ? "contest, " : "shop, ") + (c.overThePoint ? "over" : "off") +
                     " the point");
        DecorationVisit v(c.contest);
        v.open(Diamonds);
        Object* first = v.choose(Diamonds, 2);
        ASSERT_TRUE(first);
        v.h.frames(2);
        DecorationVisit::options(first)->Ok();
        v.h.seconds(0.5);
        Object* d = v.choose(Diamonds, 3);
        ASSERT_TRUE(d);
        if (!c.overThePoint) d->setLocalPosition(DecorationVisit::offThePoint);
        v.h.frames(2);
        v.order()._diamond = 3;
        // The case may move at the hand-in (a contest's goes to the versus screen): keep its
        // decorations' holder.
        Object* onCase = v.onCase();
        ASSERT_TRUE(onCase);
        // What Done is bound to in each (the menu is away while a station's page is up).
        if (c.contest)
            EXPECT_TRUE(Timer::Instance && Timer::Instance->Done()) << "the contest takes the hand-in";
        else
            LeftMenuLevel2::Instance->DoneClick();
        EXPECT_EQ(v.order().pouch_Diamond, c.diamondOnPouch);
        v.h.frames(1);
        EXPECT_TRUE(v.pending().empty());
        EXPECT_EQ(onCase->children().size(), c.onCase);
        for (Object* on : onCase->children())
            EXPECT_EQ(on->children().size(), 1u) << "no frame on a handed-over decoration";
    }
}

TEST(Decorations, AVisitStartsWithNoDecoratingChoicesButThePouchKind) {
    test::FreshClassRefs refs;
    Harness h{registerScenes};
    h.load("CaseMaking");
    h.frames(2);
    Order_Values& o = *Order_Values::instance;
    o.pouch_No = 3, o.pouch_Bg = 12, o.pouch_Sticker = 5, o.pouch_Diamond = 1, o.pouch_Keychain = 6;
    CaseMakeScenes::instance->NextMenu();
    h.seconds(2.2);
    ASSERT_EQ(h.scenes().activeName(), "SimpleMode");
    EXPECT_EQ(o.pouch_No, 3);
    for (int choice : {o.pouch_Bg, o.pouch_Sticker, o.pouch_Diamond, o.pouch_Keychain})
        EXPECT_EQ(choice, Order_Values::none);
}

} // namespace
} // namespace pp
