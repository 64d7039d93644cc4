// Pouches kept as the player hands them over: the QA visits of the shop and of a contest played
// on one data folder, then the album read as the next start reads it, pictures included.
#include "app/app.h"
#include "platform/album_store.h"
#include "platform/sdl/screenshot.h"
#include "support/read_only.h"
#include "temp_dir.h"

#include <fstream>
#include <gtest/gtest.h>
#include <sstream>
#include <string>

namespace pp::test {
namespace {

const std::string play = PP_TEST_DATA "/../../play/data/";

int shopVisit(const TempDir& dir) {
    return runApp({"--headless", "--data-dir", dir.path().string(), "--scene", "MainMenu", "--script",
                   play + "shop_visit.pps"});
}

TEST(Album, AShopHandOverAndAContestHandInAreKept) {
    TempDir dir;
    ASSERT_EQ(shopVisit(dir), 0);
    ASSERT_EQ(runApp({"--headless", "--scene", "MainMenu", "--seed", "7", "--data-dir", dir.path().string(),
                      "--script", play + "contest_match.pps"}),
              0);

    AlbumStore album(dir.path());
    std::vector<AlbumEntry> rows = album.entries();
    ASSERT_EQ(rows.size(), 2u);
    const AlbumEntry& contest = rows[0];
    const AlbumEntry& shop = rows[1];
    // The VIP's order of the visit: the classic case, sticker 3, diamond 2, keychain 0, and no
    // background worn (four of five); the sum and the tip are its coins.
    EXPECT_EQ(shop.mode, "shop");
    EXPECT_EQ(shop.shape, 0);
    EXPECT_EQ(shop.values, (std::array<int, 5>{0, -1, 3, 2, 0}));
    EXPECT_EQ(shop.order, (std::array<int, 5>{0, 0, 3, 2, 0}));
    EXPECT_EQ(shop.who, "VIP customer");
    EXPECT_EQ(shop.verdict, 4);
    EXPECT_GE(shop.coins, 600);
    EXPECT_LE(shop.coins, 649);
    // Five stations against the clock win twice the bid of 250.
    EXPECT_EQ(contest.mode, "contest");
    EXPECT_EQ(contest.verdict, 5);
    EXPECT_EQ(contest.coins, 500);
    EXPECT_FALSE(contest.who.empty());

    for (const AlbumEntry& e : rows) {
        SCOPED_TRACE(e.file);
        EXPECT_FALSE(e.time.empty());
        Picture p = readPicture(album.picturePath(e));
        ASSERT_EQ(p.width, 512);
        ASSERT_EQ(p.height, 512);
        // The pouch on its own: transparent corners, an opaque middle.
        EXPECT_EQ(p.at(0, 0).a, 0.0f);
        EXPECT_EQ(p.at(511, 511).a, 0.0f);
        EXPECT_EQ(p.at(256, 300).a, 1.0f);
    }
    // The player opens "My pouches" on the second (the shop's) and walks to its neighbour.
    EXPECT_EQ(runApp({"--headless", "--scene", "MainMenu", "--data-dir", dir.path().string(), "--script",
                      play + "album_look.pps", "--screenshot", (dir / "album.png").string()}),
              0);
}

// A data folder whose album cannot be written: the visit is told so once at Done, plays to its
// end and pays as ever, and nothing is kept.
TEST(Album, AnAlbumThatCannotBeWrittenKeepsNothingAndTheGameGoesOn) {
    TempDir dir;
    std::ifstream in(play + "shop_visit.pps");
    std::stringstream script;
    script << in.rdbuf();
    std::string text = script.str();
    const std::string kept = "expect album 1 shop\n";
    const size_t at = text.find(kept);
    ASSERT_NE(at, std::string::npos);
    text.replace(at, kept.size(),
                 "expect album 0\nwait 0.1\n"
                 "expect text Canvas/Toast/Note/Message \"Your album is full / cannot be written\"\n");
    std::ofstream(dir / "visit.pps") << text;

    std::filesystem::create_directories(dir / "album");
    std::ofstream(dir / "album" / "keep.txt") << "";
    ReadOnly locked(dir / "album" / "keep.txt", true);
    EXPECT_EQ(runApp({"--headless", "--data-dir", dir.path().string(), "--scene", "MainMenu", "--script",
                      (dir / "visit.pps").string()}),
              0);
    EXPECT_EQ(AlbumStore(dir.path()).size(), 0u);
}

} // namespace
} // namespace pp::test
