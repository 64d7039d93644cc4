/*
 * Drives the menu, popup and profile display components in small scenes built by hand on the
 * headless harness. Menus registers the scenes; a test loads one, reaches its component through a
 * static instance pointer, calls it and reads back what is shown, what the journal recorded or
 * which animation plays. Requests travel between scenes in GameManager's fields, and saved choices
 * through the engine's prefs, so both are set before the scene or object that reads them is
 * entered or shown. The last test builds its own scene around a single profile plate.
 */
#include "ads/interstitial_manager.h"
#include "platform/headless/harness.h"
#include "platform/log.h"
#include "platform/prefs.h"
#include "platform/preset_animation.h"
#include "platform/ui_builder.h"
#include "shell/game_manager.h"
#include "shell/goto_scene.h"
#include "shell/main_menu.h"
#include "shell/menu_scenes.h"
#include "shell/popups.h"
#include "shell/saved_keys.h"
#include "support/class_refs.h"
#include "support/probe.h"

#include <gtest/gtest.h>

namespace pp {
namespace {

// A popup as the scenes build them: a shade, then the body with its animations, the closing ones
// hiding the popup at their end.
Object* popup(Node parent, std::string name) {
    // Shade has to be added before Body, because playing() finds the body as the second child.
    Node p = parent.child(std::move(name)).stretch().hidden();
    p.child("Shade").stretch();
    Node b = p.child("Body");
    auto* anim = b.add<PresetAnimation>();
    anim->add({.id = "Open", .length = 0.3f});
    for (const char* id : {"Close", "Back"}) {
        Clip& c = anim->add({.id = id, .length = 0.2f});
        // The closure keeps the object pointer by value, since the Node is a local that is gone
        // when the clip ends.
        Object* o = p;
        c.atEnd([o] { o->setShown(false); });
    }
    return p;
}

Sprite pic(TextureId id, float w, float h) {
    Sprite s;
    s.texture = id;
    s.size = {w, h};
    return s;
}

bool playing(Object* popupObject, const char* id) {
    // Holds only for objects made by popup(): index 1 is Body, which carries the animations.
    return popupObject->children()[1]->get<PresetAnimation>()->isPlaying(id);
}

// A main menu of six panels, each with a probe that records when it is shown, and a play scene
// with four popups.
struct Menus {
    test::FreshClassRefs refs; // first: cleared before the harness builds anything
    // Members are destroyed in reverse order, so the journal outlives the harness and the probes
    // built on it.
    test::Journal journal;
    // The scene builders capture this and run again at each load, so a Menus must stay where it
    // was constructed.
    Harness h{[this](SceneManager& s) {
        s.registerScene("MainMenu", [this](Scene& scene) {
            scene.create("GameManager")->add<GameManager>();
            Ui ui(scene);
            Node canvas = ui.canvas("Canvas");
            canvas.add<GotoScene>();
            auto* menu = canvas.add<MenuScenes>();
            for (int i = 0; i < 6; ++i) {
                Node panel = canvas.child("Panel" + std::to_string(i)).stretch();
                // Panel 0 alone starts shown.
                if (i > 0) panel.hidden();
                panel.add<test::Probe>(journal);
                menu->AllMainMenu.push_back(panel);
            }
            menu->SettingPopup = popup(canvas, "SettingPopup");
            menu->InfoPopup = popup(canvas, "InfoPopup");
            // The interstitial pacing object, with its overlay.
            Object* pacing = scene.create("Pacing");
            auto* manager = pacing->add<interstitialManager>();
            manager->canvasObject = scene.create("BreakTime", pacing);
            manager->canvasObject->setShown(false);
        });
        // Without a menu or popups here, a test can see that a way out passed through this scene.
        s.registerScene("Loading", [](Scene& scene) { scene.create("GameManager")->add<GameManager>(); });
        s.registerScene("MultiMode", [](Scene& scene) {
            scene.create("GameManager")->add<GameManager>();
            Ui ui(scene);
            Node canvas = ui.canvas("Canvas");
            canvas.add<GotoScene>();
            auto* popups = canvas.add<Popups>();
            for (int i = 0; i < 5; ++i)
                popups->AllPopups.push_back(popup(canvas, "Popup" + std::to_string(i)));
        });
    }};
    // Enters the main menu again, as a return from another scene does.
    void enter() {
        h.load("MainMenu");
        h.frames(1);
    }
    // The true makes the search return hidden panels as well; without a result for those, asking
    // about one would dereference null.
    bool shown(int panel) {
        return h.scenes().active()->find("Panel" + std::to_string(panel), true)->shownSelf();
    }
    // The count runs over the whole life of the fixture, across scene loads, so tests compare it
    // with an earlier reading.
    int enables(int panel) { return journal.count("Panel" + std::to_string(panel) + ":enable"); }
};

TEST(MenuScenes, ARequestedPanelOpensOnEntryAndBothRequestsEndWithTheCustomerPanel) {
    Menus m;
    m.enter();
    EXPECT_TRUE(m.shown(0));
    EXPECT_EQ(MenuScenes::instance->PreviousMenu, 0);

    GameManager::Instance->BidScene = true;
    m.enter();
    EXPECT_TRUE(m.shown(5));
    EXPECT_FALSE(m.shown(0));
    EXPECT_FALSE(GameManager::Instance->BidScene) << "a one-shot request";

    GameManager::Instance->BidScene = true;
    GameManager::Instance->CustomerScene = true;
    // Panel 5 was already enabled by the previous entry, so only the difference tells what the
    // next one does.
    int bidShows = m.enables(5);
    m.enter();
    EXPECT_EQ(m.enables(5), bidShows + 1) << "the bid panel shows first";
    EXPECT_FALSE(m.shown(5));
    EXPECT_TRUE(m.shown(4));
    EXPECT_EQ(MenuScenes::instance->PreviousMenu, 4);
    EXPECT_FALSE(GameManager::Instance->BidScene);
    EXPECT_FALSE(GameManager::Instance->CustomerScene);

    m.enter();
    EXPECT_TRUE(m.shown(0)) << "no request: the first panel";
}

TEST(MenuScenes, ChangeMenuShowsOnePanelAndShowingTheShownOneRunsItsShowAgain) {
    Menus m;
    m.enter();
    MenuScenes* menu = MenuScenes::instance;
    menu->ChangeMenu(2);
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ(m.shown(i), i == 2) << i;
    EXPECT_EQ(menu->PreviousMenu, 2);

    interstitialManager* pacing = interstitialManager::instance;
    ASSERT_TRUE(pacing);
    // Neither the entry, which showed panel 0, nor the change to panel 2 has started a routine.
    EXPECT_EQ(pacing->runningRoutines(), 0) << "only panel 0 is a pause point";
    menu->ChangeMenu(0);
    EXPECT_TRUE(pacing->canvasObject->shownSelf()) << "the home panel is a pause point";
    int homeShows = m.enables(0);
    menu->ChangeMenu(0);
    EXPECT_TRUE(m.shown(0));
    EXPECT_EQ(m.enables(0), homeShows + 1) << "hidden and shown again, so its show-time behaviour runs again";
    // One disable comes from ChangeMenu(2) leaving the panel, the other from ChangeMenu(0) on the
    // panel already shown.
    EXPECT_EQ(m.journal.count("Panel0:disable"), 2);
    EXPECT_EQ(pacing->runningRoutines(), 2) << "and a second pause point is asked for";
    // No frame runs between these calls, so the routines add up: one for each ChangeMenu(0), then
    // a third from showAds.
    menu->showAds();
    EXPECT_EQ(pacing->runningRoutines(), 3);

    LogCapture log;
    // The six panels have indices 0 to 5, so these are the nearest invalid values on either side.
    menu->ChangeMenu(6);
    menu->ChangeMenu(-1);
    EXPECT_TRUE(m.shown(0)) << "an index without a panel changes nothing";
    EXPECT_EQ(menu->PreviousMenu, 0);
    EXPECT_TRUE(log.contains("no panel 6"));
}

TEST(MenuScenes, TheInfoPopupOpensOnEveryEntryUntilAProfileIsConfirmed) {
    Menus m;
    Object* info = nullptr;
    // Several entries are needed to tell opening every time from opening only the first time.
    for (int entry = 0; entry < 3; ++entry) {
        m.enter();
        info = m.h.find("InfoPopup");
        ASSERT_TRUE(info);
        EXPECT_TRUE(info->shownSelf()) << "entry " << entry;
        EXPECT_TRUE(playing(info, "Open"));
        EXPECT_EQ(MenuScenes::instance->val, 0);
    }
    // Writing the saved key directly takes the place of confirming a profile; the next entry reads
    // it.
    SavedKeys::Val.write(m.h.engine().prefs(), 1);
    m.enter();
    EXPECT_FALSE(m.h.scenes().active()->find("InfoPopup", true)->shownSelf());
    EXPECT_EQ(MenuScenes::instance->val, 1);
}

TEST(MenuScenes, TheSettingsPopupOpensAndItsClosingAnimationHidesIt) {
    Menus m;
    m.enter();
    Object* settings = m.h.scenes().active()->find("SettingPopup", true);
    MenuScenes::instance->Settings();
    EXPECT_TRUE(settings->shownSelf());
    EXPECT_TRUE(playing(settings, "Open"));
    MenuScenes::instance->SettingsClose();
    EXPECT_TRUE(settings->shownSelf()) << "the animation hides it";
    // The Close clip lasts 0.2 s, so 0.3 s takes it past its end, where its callback hides the
    // popup.
    m.h.seconds(0.3);
    EXPECT_FALSE(settings->shownSelf());
}

TEST(Popups, OpenAndBackAndTheTwoWaysOutClearDone) {
    Menus m;
    m.h.load("MultiMode");
    m.h.frames(1);
    Popups* popups = Popups::Instance;
    ASSERT_TRUE(popups);
    Object* win = m.h.scenes().active()->find("Popup3", true);
    popups->OpenPopup(3);
    EXPECT_TRUE(win->shownSelf());
    EXPECT_TRUE(playing(win, "Open"));
    popups->ClosePopup(3);
    m.h.seconds(0.3);
    EXPECT_FALSE(win->shownSelf());
    {
        LogCapture log;
        // The scene has five popups, 0 to 4, so 7 has none and must be logged.
        popups->OpenPopup(7);
        EXPECT_TRUE(log.contains("no popup 7"));
    }

    struct Way {
        bool playAgain;
        bool bidScene;
    };
    for (Way way : {Way{true, true}, Way{false, false}}) {
        // Loaded afresh for each way, because the previous pass ended in Loading, which has no
        // Popups.
        m.h.load("MultiMode");
        m.h.frames(1);
        // Both flags start opposite to what PlayAgain must leave: Done goes from true to false and
        // BidScene from false to true. MainMenu must clear Done and leave BidScene alone.
        GameManager::Instance->Done = true;
        GameManager::Instance->BidScene = false;
        if (way.playAgain)
            Popups::Instance->PlayAgain();
        else
            Popups::Instance->MainMenu();
        EXPECT_FALSE(GameManager::Instance->Done);
        EXPECT_EQ(GameManager::Instance->BidScene, way.bidScene);
        // The destination is recorded at once, while the active scene one frame later is still
        // Loading.
        EXPECT_EQ(GameManager::Instance->SceneName, "MainMenu");
        m.h.frames(1);
        EXPECT_EQ(m.h.scenes().activeName(), "Loading") << "through the loading scene";
    }
}

TEST(MainMenu, ShowsTheSavedProfileAndTheFirstPictureForAnIndexOutOfRange) {
    Harness h{[](SceneManager& s) {
        s.registerScene("Menu", [](Scene& scene) {
            Ui ui(scene);
            Node c = ui.canvas("Canvas");
            // Starts hidden so that the test decides when the plate is first shown, which is when
            // the display reads the prefs.
            Node plate = c.child("Plate").hidden();
            auto* display = plate.add<MainMenu>();
            display->Name = plate.text("Name", "").get<Text>();
            display->DisplayPic = plate.image("DisplayPic").get<Image>();
            display->DisplayFlag = plate.image("DisplayFlag").get<Image>();
            // Texture ids run on across both lists, so an id tells list and index: picture 1 is
            // texture 2, flag 2 is texture 5.
            display->ProfileImgs = {pic(1, 160, 160), pic(2, 150, 140)};
            display->Flag = {pic(3, 120, 84), pic(4, 100, 70), pic(5, 90, 60)};
        });
    }};
    h.load("Menu");
    Object* plate = h.find("Plate");
    auto* pic = h.get<Image>("DisplayPic");
    auto* flag = h.get<Image>("DisplayFlag");

    plate->setShown(true);
    EXPECT_EQ(h.get<Text>("Name")->text, "User");
    EXPECT_EQ(pic->sprite.texture, 1u);
    EXPECT_EQ(flag->sprite.texture, 3u);

    Prefs& prefs = h.engine().prefs();
    SavedKeys::ProfileName.write(prefs, "Mina");
    SavedKeys::Picture.write(prefs, 1);
    SavedKeys::Flag.write(prefs, 2);
    // Changed prefs are picked up on showing, so the plate is hidden and shown again.
    plate->setShown(false);
    plate->setShown(true);
    EXPECT_EQ(h.get<Text>("Name")->text, "Mina");
    EXPECT_EQ(pic->sprite.texture, 2u);
    EXPECT_EQ(flag->sprite.texture, 5u);
    EXPECT_EQ(pic->object().sizeDelta(), (Vec2{150, 140})) << "resized to the picture's own size";

    LogCapture log;
    // Two pictures and three flags exist, so 9 is past the end and -1 before the start; both fall
    // back to index 0, textures 1 and 3.
    SavedKeys::Picture.write(prefs, 9);
    SavedKeys::Flag.write(prefs, -1);
    plate->setShown(false);
    plate->setShown(true);
    EXPECT_EQ(pic->sprite.texture, 1u);
    EXPECT_EQ(flag->sprite.texture, 3u);
}

} // namespace
} // namespace pp
