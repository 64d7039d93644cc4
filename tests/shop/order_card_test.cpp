#include "platform/headless/harness.h"
#include "platform/headless_mixer.h"
#include "platform/log.h"
#include "platform/ui_builder.h"
#include "shell/game_manager.h"
#include "shell/sound_manager.h"
#include "shop/find_the_right_one.h"
#include "shop/order_ids.h"
#include "shop/order_values.h"
#include "shop/wrong_selection.h"
#include "support/class_refs.h"

#include <gtest/gtest.h>
#include <string>

namespace pp {
namespace {

// A picture that says what it is: a name and a natural size of its own.
Sprite picture(const std::string& name, float w, float h) {
    return Sprite{textureId(name), {0, 0, 1, 1}, {w, h}};
}

struct Card {
    test::FreshClassRefs refs; // first: cleared before the harness builds anything
    OrderIds* card = nullptr;
    findTheRightOne* panel = nullptr;
    Harness h{[this](SceneManager& s) {
        s.registerScene("Shop", [this](Scene& scene) {
            scene.create("GameManager")->add<GameManager>();
            scene.create("Order_Values")->add<Order_Values>();
            Object* player = scene.create("SoundManager");
            player->add<AudioSource>();
            player->add<SoundManager>()->SoundClips = {AudioClip{"click", 0.1}};
            Ui ui(scene);
            Node canvas = ui.canvas("Canvas");

            Node c = canvas.child("Card").hidden();
            card = c.add<OrderIds>();
            card->Pouch = c.image("Pouch").get<Image>();
            card->Diamond = c.image("Diamond").get<Image>();
            card->Sticker = c.image("Sticker").get<Image>();
            card->Keychain = c.image("Keychain").get<Image>();
            for (int kind = 0; kind < 6; ++kind) {
                Pouch_Items items;
                for (int bg = 0; bg < 35; ++bg)
                    items.Pouch.push_back(picture("pouch " + std::to_string(kind) + "/" + std::to_string(bg),
                                                  300 + kind, 200 + bg));
                card->Pouchs.push_back(items);
            }
            for (int i = 0; i < 7; ++i)
                card->diamond_Sprites.push_back(picture("diamond " + std::to_string(i), 60 + i, 60));
            for (int i = 0; i < 7; ++i)
                card->keychain_Sprites.push_back(picture("keychain " + std::to_string(i), 80, 90 + i));
            for (int i = 0; i < 14; ++i)
                card->sticker_Sprites.push_back(picture("sticker " + std::to_string(i), 100 + i, 100));

            Node p = canvas.child("Panel").hidden();
            panel = p.add<findTheRightOne>();
            for (int i = 0; i < 4; ++i) {
                panel->selectImage.push_back(p.image("Right" + std::to_string(i)).hidden());
                Node wrong = p.image("Wrong" + std::to_string(i)).hidden();
                wrong.add<wrongSelection>();
                panel->wrongImage.push_back(wrong);
            }
            panel->nextBtn = p.image("Next").hidden();
        });
    }};
    Card() {
        h.load("Shop");
        h.frames(1);
    }
    Order_Values& order() { return *Order_Values::instance; }
    void show(Object* o) {
        o->setShown(false);
        o->setShown(true);
    }
    bool shown(const char* name) { return h.find(name)->shownSelf(); }
    int clicks() {
        int n = 0;
        for (const auto& p : static_cast<HeadlessMixer&>(h.engine().audio()).played)
            n += p.clip == "click";
        return n;
    }
};

std::string nameOf(const Image* image) {
    return textureName(image->sprite.texture);
}

// Each time the card is shown it shows the order now: the pouch kind in its background, the
// diamond, sticker and keychain, each slot at its picture's natural size.
TEST(OrderIds, TheCardShowsTheOrderEachTimeItIsShown) {
    Card t;
    Order_Values& o = t.order();
    o._pouch = 4, o._pouch_bg = 34, o._diamond = 6, o._keychain = 2, o._sticker = 13;
    t.show(&t.card->object());
    EXPECT_EQ(nameOf(t.card->Pouch), "pouch 4/34");
    EXPECT_EQ(nameOf(t.card->Diamond), "diamond 6");
    EXPECT_EQ(nameOf(t.card->Sticker), "sticker 13");
    EXPECT_EQ(nameOf(t.card->Keychain), "keychain 2");
    EXPECT_EQ(t.card->Pouch->object().sizeDelta(), (Vec2{304, 234}));
    EXPECT_EQ(t.card->Diamond->object().sizeDelta(), (Vec2{66, 60}));
    EXPECT_EQ(t.card->Sticker->object().sizeDelta(), (Vec2{113, 100}));
    EXPECT_EQ(t.card->Keychain->object().sizeDelta(), (Vec2{80, 92}));

    o._pouch = 0, o._pouch_bg = 0, o._diamond = 0, o._keychain = 0, o._sticker = 0;
    EXPECT_EQ(nameOf(t.card->Pouch), "pouch 4/34") << "a card already shown keeps its order";
    t.show(&t.card->object());
    EXPECT_EQ(nameOf(t.card->Pouch), "pouch 0/0");
    EXPECT_EQ(nameOf(t.card->Sticker), "sticker 0");
}

// A card whose content lacks a picture for the order leaves that slot as it was and says so.
TEST(OrderIds, AMissingPictureLeavesItsSlotAndIsLogged) {
    Card t;
    t.card->sticker_Sprites.resize(3);
    t.card->Pouchs.resize(2);
    Order_Values& o = t.order();
    o._pouch = 1, o._pouch_bg = 5, o._sticker = 2, o._diamond = 1;
    t.show(&t.card->object());
    o._pouch = 5, o._sticker = 9, o._diamond = 3;
    LogCapture log;
    t.show(&t.card->object());
    EXPECT_EQ(nameOf(t.card->Pouch), "pouch 1/5");
    EXPECT_EQ(nameOf(t.card->Sticker), "sticker 2");
    EXPECT_EQ(nameOf(t.card->Diamond), "diamond 3");
    EXPECT_TRUE(log.contains("pouch kind 5"));
    EXPECT_TRUE(log.contains("sticker picture 9"));
}

// The panel takes the ordered item of its kind when it is shown.
TEST(findTheRightOne, ThePanelAsksForTheOrderedItemOfItsKind) {
    Card t;
    Order_Values& o = t.order();
    o._pouch = 1, o._pouch_bg = 2, o._diamond = 3, o._keychain = 4, o._sticker = 5;
    struct Case {
        bool findTheRightOne::*flag;
        int id;
    };
    const Case cases[] = {{&findTheRightOne::pouch, 1},
                          {&findTheRightOne::textures, 2},
                          {&findTheRightOne::diamonds, 3},
                          {&findTheRightOne::keychains, 4},
                          {&findTheRightOne::stickers, 5}};
    for (const Case& c : cases) {
        t.panel->pouch = t.panel->textures = t.panel->diamonds = t.panel->keychains = t.panel->stickers =
            false;
        t.panel->*c.flag = true;
        t.panel->id = -1;
        t.show(&t.panel->object());
        EXPECT_EQ(t.panel->id, c.id);
    }
    t.panel->pouch = t.panel->textures = t.panel->diamonds = t.panel->keychains = t.panel->stickers = false;
    t.panel->id = 11;
    t.show(&t.panel->object());
    EXPECT_EQ(t.panel->id, 11) << "with no kind set the panel keeps its id";
}

// A wrong pick shows its wrong mark for 1.5 s and hides Next; the right pick soon after hides the
// wrong mark at once and shows its right mark and Next; a wrong pick after it hides Next again.
// Every pick clicks.
TEST(findTheRightOne, RightAndWrongMarksWithTheWrongMarkHidingItself) {
    Card t;
    t.order()._sticker = 2;
    t.panel->stickers = true;
    t.show(&t.panel->object());

    t.panel->selectButton(1);
    EXPECT_TRUE(t.shown("Wrong1"));
    EXPECT_FALSE(t.shown("Next"));
    t.h.seconds(1.0);
    t.panel->selectButton(2);
    EXPECT_FALSE(t.shown("Wrong1"));
    EXPECT_TRUE(t.shown("Right2"));
    EXPECT_TRUE(t.shown("Next"));
    t.h.seconds(1.0);
    EXPECT_TRUE(t.shown("Right2")) << "a right mark stays";

    t.panel->selectButton(0);
    EXPECT_FALSE(t.shown("Right2"));
    EXPECT_TRUE(t.shown("Wrong0"));
    EXPECT_FALSE(t.shown("Next"));
    t.h.seconds(1.4);
    EXPECT_TRUE(t.shown("Wrong0"));
    t.h.seconds(0.15);
    EXPECT_FALSE(t.shown("Wrong0")) << "the wrong mark hides itself after 1.5 s";
    EXPECT_EQ(t.clicks(), 3);
}

// The same wrong pick again restarts the mark's wait: it stays 1.5 s from the second pick.
TEST(findTheRightOne, AWrongMarkShownAgainWaitsAFreshSpell) {
    Card t;
    t.order()._sticker = 2;
    t.panel->stickers = true;
    t.show(&t.panel->object());
    t.panel->selectButton(3);
    t.h.seconds(1.0);
    t.panel->selectButton(3);
    t.h.seconds(1.0);
    EXPECT_TRUE(t.shown("Wrong3")) << "2 s after the first pick, 1 s after the second";
    t.h.seconds(0.6);
    EXPECT_FALSE(t.shown("Wrong3"));
}

// An option the panel has no marks for is logged; the panel's marks and Next are all hidden.
TEST(findTheRightOne, AnOptionWithoutMarksIsLoggedNotReadPastTheList) {
    Card t;
    t.order()._sticker = 9;
    t.panel->stickers = true;
    t.show(&t.panel->object());
    t.panel->selectButton(1);
    LogCapture log;
    t.panel->selectButton(9);
    EXPECT_TRUE(log.contains("option 9"));
    EXPECT_FALSE(t.shown("Wrong1"));
    EXPECT_TRUE(t.shown("Next")) << "9 is the ordered sticker: the pick is right even without a mark";
}

} // namespace
} // namespace pp
