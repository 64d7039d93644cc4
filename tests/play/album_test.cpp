// "My pouches" on the main menu: the grid holds only the pictures in view, the large view walks
// the neighbours and removes a pouch with its file, and a picture is saved beside the desktop's
// others without overwriting any.
#include "app/app.h"
#include "content/menu/album_browser.h"
#include "content/scenes.h"
#include "platform/album_store.h"
#include "platform/headless/harness.h"
#include "platform/picture_maker.h"
#include "platform/scroll_view.h"
#include "platform/text.h"
#include "shell/menu_scenes.h"
#include "shell/saved_keys.h"
#include "support/class_refs.h"
#include "support/temp_folder.h"

#include <cstdlib>
#include <fstream>
#include <gtest/gtest.h>
#include <optional>
#include <string>

namespace pp {
namespace {

// Writes empty files and reads every picture back as a small plain one, counting the reads.
class CountingMaker final : public PictureMaker {
public:
    int reads = 0;
    PixelImage render(const DrawList&, Rect, int w, int h) override {
        return PixelImage(w, h, {1, 2, 3, 255});
    }
    std::string writePng(const PixelImage&, const std::filesystem::path& file) override {
        std::ofstream(file) << "png";
        return "";
    }
    PixelImage readPng(const std::filesystem::path&) override {
        ++reads;
        return PixelImage(8, 8, {200, 100, 50, 255});
    }
};

// The real main menu over an album of `pouches` rows (row i made for customer "C<i>").
struct AlbumMenu {
    test::FreshClassRefs refs;
    test::TempFolder dir{"pp-album-menu"};
    Harness h{registerScenes};
    CountingMaker* maker = nullptr;
    AlbumBrowser* browser = nullptr;

    explicit AlbumMenu(int pouches) {
        auto m = std::make_unique<CountingMaker>();
        maker = m.get();
        h.engine().setPictureMaker(std::move(m));
        h.engine().setAlbum(std::make_unique<AlbumStore>(dir.path));
        for (int i = 0; i < pouches; ++i) {
            AlbumEntry e;
            e.mode = i % 2 ? "contest" : "shop";
            e.time = "2026-12-" + std::to_string(10 + i % 10) + "T10:00:00Z";
            e.who = "C" + std::to_string(i);
            e.verdict = 4;
            e.coins = 100 + i;
            e.order = {1, 2, 3, 1, 0};
            EXPECT_EQ(h.engine().album()->keep(PixelImage(4, 4), *maker, e), "");
        }
        SavedKeys::Val.write(h.engine().prefs(), 1);
        h.load("MainMenu");
        h.frames(1);
        MenuScenes::instance->ChangeMenu(6);
        h.frames(6); // a few pictures a frame
        browser = h.get<AlbumBrowser>("Canvas/Album");
    }
    std::string text(const char* path) {
        auto* t = h.get<Text>(path);
        return t ? t->text : "(" + h.lastError() + ")";
    }
};

TEST(AlbumPanel, AThousandPouchesHoldOnlyAScreenfulOfPictures) {
    AlbumMenu m(1000);
    ASSERT_NE(m.browser, nullptr);
    EXPECT_EQ(m.browser->count(), 1000u);
    const std::size_t pool = m.browser->cells.size();
    EXPECT_EQ(m.browser->loadedPictures(), pool);
    EXPECT_EQ(m.maker->reads, static_cast<int>(pool));
    // Newest first: the first cell is the last row kept.
    ASSERT_TRUE(m.browser->openCell(0));
    EXPECT_EQ(m.text("Canvas/AlbumLarge/Body/Who"), "Against C999");
    m.browser->closeLarge();
    // Scrolled to the middle and to the end, the pool moves on and lets the old pictures go.
    for (float at : {0.5f, 1.0f}) {
        m.h.get<ScrollView>("Canvas/Album/Card/Grid")->setNormalizedPosition(at);
        m.h.frames(6);
        EXPECT_LE(m.browser->loadedPictures(), pool) << at;
    }
    EXPECT_GT(m.maker->reads, static_cast<int>(pool));
    ASSERT_TRUE(m.browser->openCell(0));
    EXPECT_LE(m.browser->loadedPictures(), pool + 1);
}

TEST(AlbumPanel, TheLargeViewWalksTheNeighboursAndRemovesWithTheFile) {
    AlbumMenu m(3);
    ASSERT_NE(m.browser, nullptr);
    EXPECT_FALSE(m.h.find("Canvas/Album/Card/Empty")->shownSelf());
    ASSERT_TRUE(m.h.tap("Canvas/Album/Card/Grid/Content/Cell1")) << m.h.lastError();
    m.h.frames(30);
    EXPECT_TRUE(m.h.find("Canvas/AlbumLarge")->shownSelf());
    EXPECT_EQ(m.text("Canvas/AlbumLarge/Body/Who"), "Against C1");
    EXPECT_EQ(m.text("Canvas/AlbumLarge/Body/Date"), "2026-12-11, a contest");
    EXPECT_EQ(m.text("Canvas/AlbumLarge/Body/Verdict"), "Score 4");
    EXPECT_EQ(m.text("Canvas/AlbumLarge/Body/Coins"), "101 coins");
    // Left and right stop at the ends instead of wrapping or running past them.
    const char* const walk[][2] = {{"Next", "For C0"},
                                   {"Next", "For C0"},
                                   {"Previous", "Against C1"},
                                   {"Previous", "For C2"},
                                   {"Previous", "For C2"}};
    for (const auto& [button, who] : walk) {
        ASSERT_TRUE(m.h.tap(std::string("Canvas/AlbumLarge/Body/") + button)) << m.h.lastError();
        EXPECT_EQ(m.text("Canvas/AlbumLarge/Body/Who"), who) << button;
    }
    // Removing asks first; keeping it changes nothing.
    const std::filesystem::path file =
        m.h.engine().album()->picturePath(m.h.engine().album()->entries(0, 1)[0]);
    ASSERT_TRUE(m.h.tap("Canvas/AlbumLarge/Body/Remove"));
    m.h.frames(30);
    ASSERT_TRUE(m.h.tap("Canvas/AlbumRemove/Body/No"));
    m.h.frames(30);
    EXPECT_EQ(m.h.engine().album()->size(), 3u);
    ASSERT_TRUE(m.h.tap("Canvas/AlbumLarge/Body/Remove"));
    m.h.frames(30);
    ASSERT_TRUE(m.h.tap("Canvas/AlbumRemove/Body/Yes"));
    m.h.frames(30);
    EXPECT_EQ(m.h.engine().album()->size(), 2u);
    EXPECT_FALSE(std::filesystem::exists(file));
    EXPECT_EQ(m.text("Canvas/AlbumLarge/Body/Who"), "Against C1");
    EXPECT_FALSE(m.h.find("Canvas/Album/Card/Grid/Content/Cell2")->shownSelf());
}

TEST(AlbumPanel, ALongPressOffersToRemoveAndATapDoesNot) {
    AlbumMenu m(2);
    ASSERT_TRUE(m.h.hold("Canvas/Album/Card/Grid/Content/Cell1", 1.0)) << m.h.lastError();
    m.h.frames(30);
    EXPECT_TRUE(m.h.find("Canvas/AlbumRemove")->shownSelf());
    EXPECT_EQ(m.text("Canvas/AlbumLarge/Body/Who"), "For C0");
    ASSERT_TRUE(m.h.tap("Canvas/AlbumRemove/Body/Yes"));
    m.h.frames(30);
    ASSERT_EQ(m.h.engine().album()->size(), 1u);
    EXPECT_EQ(m.h.engine().album()->entries()[0].who, "C1");
    m.browser->closeLarge();
    m.h.frames(30);
    ASSERT_TRUE(m.h.tap("Canvas/Album/Card/Grid/Content/Cell0"));
    m.h.frames(30);
    EXPECT_TRUE(m.h.find("Canvas/AlbumLarge")->shownSelf());
    EXPECT_FALSE(m.h.find("Canvas/AlbumRemove")->shownSelf());
}

// HOME and XDG_CONFIG_HOME set for the test's length, so no picture reaches a real desktop.
struct Home {
    test::TempFolder dir{"pp-album-home"};
    std::optional<std::string> home, config;
    Home() {
        if (const char* h = std::getenv("HOME")) home = h;
        if (const char* c = std::getenv("XDG_CONFIG_HOME")) config = c;
        ::setenv("HOME", dir.path.c_str(), 1);
        ::setenv("XDG_CONFIG_HOME", (dir.path / "config").c_str(), 1);
    }
    ~Home() {
        home ? ::setenv("HOME", home->c_str(), 1) : ::unsetenv("HOME");
        config ? ::setenv("XDG_CONFIG_HOME", config->c_str(), 1) : ::unsetenv("XDG_CONFIG_HOME");
    }
};

TEST(AlbumPanel, SavePictureCopiesIntoThePicturesFolderAndNeverOverwrites) {
    Home home;
    std::filesystem::create_directories(home.dir.path / "config");
    std::ofstream(home.dir.path / "config/user-dirs.dirs") << "XDG_PICTURES_DIR=\"$HOME/Bilder\"\n";
    AlbumMenu m(1);
    ASSERT_TRUE(m.browser->open(0));
    const std::filesystem::path folder = home.dir.path / "Bilder";
    EXPECT_EQ(m.browser->save(), "Saved to " + (folder / "Pouch Parlor - 2026-12-10 - Classic.png").string());
    EXPECT_EQ(m.browser->save(),
              "Saved to " + (folder / "Pouch Parlor - 2026-12-10 - Classic (2).png").string());
    EXPECT_TRUE(std::filesystem::exists(folder / "Pouch Parlor - 2026-12-10 - Classic.png"));
}

TEST(AlbumPanel, AnEmptyAlbumInvitesTheFirstPouch) {
    test::TempFolder folder("pp-album-empty");
    EXPECT_EQ(runApp({"--headless", "--data-dir", folder.path.string(), "--script",
                      PP_TEST_DATA "/album_empty.pps"}),
              0);
}

} // namespace
} // namespace pp
