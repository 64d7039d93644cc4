#include "app/app.h"
#include "content/config.h"
#include "content/scenes.h"
#include "platform/asset_catalog.h"
#include "platform/headless/harness.h"
#include "platform/image.h"
#include "platform/input_field.h"
#include "platform/log.h"
#include "platform/prefs.h"
#include "platform/services.h"
#include "platform/sqlite_prefs.h"
#include "shell/links.h"
#include "shell/menu_scenes.h"
#include "shell/profile_popup.h"
#include "shell/profle.h"
#include "shell/saved_keys.h"
#include "support/class_refs.h"
#include "support/temp_folder.h"

#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

namespace pp {
namespace {

// The real main menu with its profile popup, the first-run note closed unless a test wants it.
struct Menu {
    test::FreshClassRefs refs; // first: cleared before the harness builds anything
    Harness h{registerScenes};
    explicit Menu(std::unique_ptr<Prefs> store = nullptr) {
        if (store) h.engine().setPrefs(std::move(store));
        h.engine().setAppIdentifier(std::string(config::appIdentifier));
        h.load("MainMenu");
        h.frames(1);
        if (shown("InfoPopup")) {
            h.tap("Canvas/InfoPopup/Body/Ok");
            h.seconds(0.3);
        }
    }
    Prefs& prefs() { return h.engine().prefs(); }
    bool shown(const std::string& path) {
        Object* o = h.find(path);
        return o && o->shownInHierarchy();
    }
    std::string text(const std::string& path) { return h.get<Text>(path)->text; }
    bool tap(const std::string& path) {
        bool ok = h.tap(path);
        EXPECT_TRUE(ok) << path << ": " << h.lastError();
        return ok;
    }
    // Opens the profile from the home panel and lets it pop in and type the name.
    void openProfile(const char* from = "ProfileButton") {
        tap(from);
        h.seconds(0.6);
    }
    void page(const char* opener, const char* page) {
        tap(std::string("Canvas/ProfilePopup/Main/") + opener);
        h.seconds(0.6);
        EXPECT_TRUE(shown(page)) << page;
    }
    Sprite drawn(const std::string& path) { return h.get<Image>(path)->sprite; }
    std::vector<std::string> opened() {
        return dynamic_cast<const RecordingUrlOpener&>(*h.engine().services().opener).opened;
    }
};

TEST(ProfilePlay, AFirstLaunchShowsUserAndOkUnchangedSavesItAndEndsTheFirstRunNote) {
    Menu m;
    SavedKeys::Val.write(m.prefs(), 0);
    m.openProfile("Canvas/Home/Profile"); // the plate opens it too
    EXPECT_TRUE(m.shown("Canvas/ProfilePopup/Main"));
    EXPECT_EQ(m.text("TypedName"), "User");
    EXPECT_EQ(m.h.get<InputField>("NameField")->text(), "User");
    EXPECT_EQ(m.drawn("Canvas/ProfilePopup/Main/Picture").texture, sprite("avatar_0").texture);
    EXPECT_EQ(m.drawn("Canvas/ProfilePopup/Main/Flag").texture, sprite("flag_0").texture);
    m.tap("ProfileOk");
    m.h.seconds(0.6);
    EXPECT_FALSE(m.shown("ProfilePopup"));
    EXPECT_EQ(SavedKeys::ProfileName.read(m.prefs()), "User");
    EXPECT_TRUE(m.prefs().hasKey("ProfileName"));
    EXPECT_EQ(SavedKeys::Val.read(m.prefs()), 1);
    m.h.load("MainMenu");
    m.h.frames(1);
    EXPECT_FALSE(m.shown("InfoPopup")) << "the first-run note no longer opens";
}

// Names typed into the box as a player would: what is saved, and what is refused (nothing saved,
// the popup left open).
TEST(ProfilePlay, TypedNamesAreSavedCleanedOrRefused) {
    const std::string ribbon = "\xF0\x9F\x8E\x80";
    std::string emoji;
    for (int i = 0; i < 12; ++i)
        emoji += ribbon;
    struct Case {
        std::string typed;
        const char* saved; // null: refused
    };
    const std::string forty(40, 'k');
    for (const Case& c :
         {Case{"", nullptr}, Case{"   ", nullptr}, Case{"Empty", nullptr}, Case{" Mia ", "Mia"},
          Case{forty, "kkkkkkkkkkkk"}, Case{"Mi\na\tb", "Miab"}, Case{emoji, emoji.c_str()}}) {
        SCOPED_TRACE(c.typed);
        Menu m;
        m.openProfile();
        ASSERT_TRUE(m.h.type("NameField", c.typed)) << m.h.lastError();
        m.tap("ProfileOk");
        m.h.seconds(0.6);
        if (c.saved) {
            EXPECT_EQ(SavedKeys::ProfileName.read(m.prefs()), c.saved);
            EXPECT_EQ(SavedKeys::Val.read(m.prefs()), 1);
            EXPECT_FALSE(m.shown("ProfilePopup"));
            EXPECT_EQ(m.text("Canvas/Home/Profile/Name"), c.saved) << "the plate shows it";
        } else {
            EXPECT_FALSE(m.prefs().hasKey("ProfileName"));
            EXPECT_TRUE(m.shown("Canvas/ProfilePopup/Main")) << "the popup stays open";
        }
    }
}

// OK while the name is still being typed from the popup's opening: the box ends with exactly the
// confirmed name, not the two typings mixed.
TEST(ProfilePlay, OkDuringTheShowTimeTypingEndsWithExactlyTheNewName) {
    Menu m;
    SavedKeys::ProfileName.write(m.prefs(), "Ursula");
    m.tap("ProfileButton");
    auto* field = m.h.get<InputField>("NameField");
    field->setText("Eve");
    m.h.seconds(0.1); // "Ursula" is being typed
    Profle::Instance->OkButton();
    m.h.seconds(0.3);
    EXPECT_EQ(m.text("TypedName"), "Eve");
}

TEST(ProfilePlay, APictureConfirmedSetsTheVoiceAndAChoiceLeftOpenIsUndone) {
    Menu m;
    m.openProfile();
    for (auto [picture, voice] : {std::pair{3, 1}, std::pair{7, 0}}) {
        m.page("Picture", "PicturePopup");
        m.tap("Pic" + std::to_string(picture));
        m.tap("PicOk");
        m.h.seconds(0.6);
        EXPECT_EQ(SavedKeys::Picture.read(m.prefs()), picture);
        EXPECT_EQ(SavedKeys::userGender.read(m.prefs()), voice);
        EXPECT_EQ(m.drawn("Canvas/ProfilePopup/Main/Picture").texture,
                  sprite("avatar_" + std::to_string(picture)).texture);
    }
    // Pick another and close the page without confirming: the saved one is selected again.
    m.page("Picture", "PicturePopup");
    m.tap("Pic2");
    m.tap("Canvas/ProfilePopup/PicturePopup/Close");
    m.h.seconds(0.6);
    EXPECT_EQ(SavedKeys::Picture.read(m.prefs()), 7);
    m.page("Picture", "PicturePopup");
    EXPECT_EQ(Profle::Instance->PicIndex, 7);
    EXPECT_TRUE(m.h.get<Image>("Pic7")->enabled());
    EXPECT_TRUE(m.shown("Canvas/ProfilePopup/PicturePopup/Pic7/Mark"));
    EXPECT_FALSE(m.h.get<Image>("Pic2")->enabled());
    EXPECT_FALSE(m.shown("Canvas/ProfilePopup/PicturePopup/Pic2/Mark"));
}

// A saved picture or flag outside the lists (a damaged store) shows and selects the first entry,
// says so in the log, and stays saved until the player confirms another.
TEST(ProfilePlay, ASavedIndexOutsideTheListsShowsTheFirstEntry) {
    Menu m;
    SavedKeys::Picture.write(m.prefs(), 40);
    SavedKeys::Flag.write(m.prefs(), -3);
    SavedKeys::Val.write(m.prefs(), 1);
    LogCapture log;
    m.h.load("MainMenu");
    m.h.frames(1);
    EXPECT_EQ(m.drawn("Canvas/Home/Profile/DisplayPic").texture, sprite("avatar_0").texture);
    m.openProfile();
    EXPECT_EQ(m.drawn("Canvas/ProfilePopup/Main/Flag").texture, sprite("flag_0").texture);
    m.page("Flag", "FlagPopup");
    EXPECT_EQ(Profle::Instance->FlagIndex, 0);
    EXPECT_TRUE(m.h.get<Image>("Flag0")->enabled());
    EXPECT_TRUE(log.contains("\"Picture\" holds 40"));
    EXPECT_TRUE(log.contains("\"Flag\" holds -3"));
    EXPECT_EQ(SavedKeys::Picture.read(m.prefs()), 40);
    EXPECT_EQ(SavedKeys::Flag.read(m.prefs()), -3);
    m.tap("Flag9");
    m.tap("FlagOk");
    EXPECT_EQ(SavedKeys::Flag.read(m.prefs()), 9);
}

// Page changes: the page shown again does nothing, and a newer change cancels the pending show of
// an older one, so one page is left; closing the popup cancels a pending one too.
TEST(ProfilePlay, QuickPageChangesLeaveOnePageShown) {
    Menu m;
    m.openProfile();
    ProfilePopup* pages = ProfilePopup::Instance;
    pages->EnablePopup(0);
    m.h.seconds(0.6);
    EXPECT_TRUE(m.shown("Canvas/ProfilePopup/Main")) << "already shown: nothing happens";
    pages->EnablePopup(1);
    m.h.seconds(0.2);
    pages->EnablePopup(2);
    m.h.seconds(0.8);
    EXPECT_FALSE(m.shown("PicturePopup"));
    EXPECT_TRUE(m.shown("FlagPopup"));
    EXPECT_FALSE(m.shown("Canvas/ProfilePopup/Main"));
    pages->Close();
    m.h.seconds(0.1);
    pages->CloseAllPopup();
    m.h.seconds(1);
    EXPECT_FALSE(m.shown("ProfilePopup"));
    m.openProfile();
    EXPECT_TRUE(m.shown("Canvas/ProfilePopup/Main")) << "it opens on its main page";
    EXPECT_FALSE(m.shown("FlagPopup"));
}

// The three buttons hand their addresses to the device; a bad identifier or a refused address
// opens nothing and tells the player.
TEST(ProfilePlay, TheLinksOpenTheirAddressesAndSayWhenTheyCannot) {
    Menu m;
    m.tap("RateUs");
    m.tap("MoreGames");
    m.tap("Privacy");
    std::vector<std::string> opened = m.opened();
    ASSERT_EQ(opened.size(), 3u);
    EXPECT_EQ(opened[0], std::string(config::storeDetailsAddress) + "com.pouchparlor.game");
    EXPECT_EQ(opened[1], config::developerPage);
    EXPECT_EQ(
        opened[2],
        fileAddress(std::filesystem::absolute(assetsDir() / config::privacyPolicyFile).lexically_normal()))
        << "the page shipped with the game";

    auto* links = m.h.get<Links>("Home");
    LogCapture log;
    for (const char* id : {"", "com.pouch parlor", "com.pouch&rm", "com.pouch/../x", "app\xC3\xA9"}) {
        m.h.engine().setAppIdentifier(id);
        EXPECT_FALSE(links->RateUs()) << id;
    }
    links->PrivacyPolicyFile.clear();
    links->PrivacyPolicyPage = "javascript:alert(1)";
    EXPECT_FALSE(links->PrivacyPolicy());
    EXPECT_EQ(m.opened().size(), 3u);
    EXPECT_EQ(log.lines.size(), 6u);
    EXPECT_TRUE(m.shown("Canvas/Toast/Note"));
    EXPECT_EQ(m.text("Canvas/Toast/Note/Message"), links->FailedNote);
}

// Set up from the menu as a player would (the QA script), then a second start on the same store
// shows the profile on the plate and no first-run note.
TEST(ProfilePlay, AProfileSetUpFromTheMenuIsShownAtTheNextStart) {
    test::TempFolder folder("pp-profile");
    ASSERT_EQ(runApp({"--headless", "--data-dir", folder.path.string(), "--script",
                      PP_TEST_DATA "/profile_setup.pps"}),
              0);
    ASSERT_EQ(runApp({"--headless", "--data-dir", folder.path.string(), "--script",
                      PP_TEST_DATA "/profile_next_start.pps"}),
              0);
    Menu m(std::make_unique<SqlitePrefs>(folder.path));
    EXPECT_FALSE(m.shown("InfoPopup"));
    EXPECT_EQ(m.text("Canvas/Home/Profile/Name"), "Mia");
    EXPECT_EQ(m.drawn("Canvas/Home/Profile/DisplayPic").texture, sprite("avatar_4").texture);
    EXPECT_EQ(m.drawn("Canvas/Home/Profile/DisplayFlag").texture, sprite("flag_9").texture);
    MenuScenes::instance->ChangeMenu(3);
    EXPECT_EQ(m.drawn("Canvas/Spin/Card/Player/PlayerImg").texture, sprite("avatar_4").texture)
        << "the rival panel";
    EXPECT_EQ(m.drawn("Canvas/Spin/Card/Player/PlayerFlag").texture, sprite("flag_9").texture);
}

} // namespace
} // namespace pp
