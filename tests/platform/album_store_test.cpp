// The album of kept pictures: a picture file and its row kept together, the start-up repair after
// a crash between the two, removal, and a data folder that cannot be written.
#include "platform/album_store.h"
#include "platform/headless/harness.h"
#include "platform/picture_maker.h"
#include "platform/ui_builder.h"
#include "support/read_only.h"
#include "support/temp_folder.h"

#include <fstream>
#include <gtest/gtest.h>

namespace pp::test {
namespace {

namespace fs = std::filesystem;

// Writes a picture's size as its bytes, or fails when told to; reads nothing back.
class FakeMaker final : public PictureMaker {
public:
    bool fail = false;
    PixelImage render(const DrawList&, Rect, int, int) override { return {}; }
    std::string writePng(const PixelImage& picture, const fs::path& file) override {
        if (fail) return "the disk is full";
        std::ofstream(file) << picture.width << "x" << picture.height;
        return {};
    }
    PixelImage readPng(const fs::path&) override { return {}; }
};

AlbumEntry shopEntry() {
    AlbumEntry e;
    e.time = "2026-12-25T09:55:00Z";
    e.mode = "shop";
    e.shape = 3;
    e.values = {3, 12, -1, 2, 5};
    e.order = {3, 12, 4, 2, 5};
    e.who = "VIP customer";
    e.verdict = 4;
    e.coins = 613;
    return e;
}

struct Album : ::testing::Test {
    TempFolder dir{"pp-album"};
    FakeMaker maker;
    const PixelImage picture{8, 8, {1, 2, 3, 255}};

    std::int64_t keep(AlbumStore& album, AlbumEntry e = shopEntry()) {
        EXPECT_EQ(album.keep(picture, maker, e), "");
        return e.id;
    }
};

TEST_F(Album, KeepsThePictureAndItsRowNewestFirst) {
    AlbumStore album(dir.path);
    ASSERT_TRUE(album.usable());
    const std::int64_t first = keep(album);
    AlbumEntry contest = shopEntry();
    contest.mode = "contest";
    contest.who = "Mia";
    const std::int64_t second = keep(album, contest);
    EXPECT_EQ(album.size(), 2u);
    EXPECT_TRUE(fs::is_regular_file(dir.path / "album" / "0001.png"));
    EXPECT_TRUE(fs::is_regular_file(dir.path / "album" / "0002.png"));

    // Reopened, as the next start reads it.
    AlbumStore again(dir.path);
    std::vector<AlbumEntry> rows = again.entries();
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0].id, second);
    EXPECT_EQ(rows[0].mode, "contest");
    EXPECT_EQ(rows[0].who, "Mia");
    const AlbumEntry& shop = rows[1];
    const AlbumEntry expected = shopEntry();
    EXPECT_EQ(shop.id, first);
    EXPECT_EQ(shop.time, expected.time);
    EXPECT_EQ(shop.mode, "shop");
    EXPECT_EQ(shop.shape, 3);
    EXPECT_EQ(shop.values, expected.values);
    EXPECT_EQ(shop.order, expected.order);
    EXPECT_EQ(shop.who, "VIP customer");
    EXPECT_EQ(shop.verdict, 4);
    EXPECT_EQ(shop.coins, 613);
    EXPECT_EQ(shop.file, "0001.png");
    // A page of the grid.
    ASSERT_EQ(again.entries(1, 5).size(), 1u);
    EXPECT_EQ(again.entries(1, 5)[0].id, first);
}

// A kill between the file and its row leaves a file (or its half-written temporary) without a
// row; a file lost by hand leaves a row without its file. The next start makes both agree.
TEST_F(Album, TheStartUpRepairLeavesAConsistentAlbum) {
    {
        AlbumStore album(dir.path);
        keep(album);
        keep(album);
        keep(album);
    }
    fs::remove(dir.path / "album" / "0002.png");                      // a row without its file
    std::ofstream(dir.path / "album" / "0004.png") << "no row";       // the file, then the kill
    std::ofstream(dir.path / "album" / ".0005.png.Ab12Cd") << "half"; // killed while writing
    std::ofstream(dir.path / "album" / "notes.txt") << "not ours";

    AlbumStore album(dir.path);
    std::vector<std::int64_t> ids;
    for (const AlbumEntry& e : album.entries()) {
        ids.push_back(e.id);
        EXPECT_TRUE(fs::is_regular_file(album.picturePath(e))) << e.file;
    }
    EXPECT_EQ(ids, (std::vector<std::int64_t>{3, 1}));
    EXPECT_FALSE(fs::exists(dir.path / "album" / "0004.png"));
    EXPECT_FALSE(fs::exists(dir.path / "album" / ".0005.png.Ab12Cd"));
    EXPECT_TRUE(fs::exists(dir.path / "album" / "notes.txt")); // nothing the album did not write
    EXPECT_EQ(album.repair().rowsDropped + album.repair().filesRemoved, 0);
    // The next pouch takes a fresh number.
    EXPECT_EQ(keep(album), 4);
}

TEST_F(Album, RemovingTakesTheRowAndItsFile) {
    AlbumStore album(dir.path);
    const std::int64_t id = keep(album);
    keep(album);
    EXPECT_TRUE(album.remove(id));
    EXPECT_FALSE(album.find(id));
    EXPECT_FALSE(fs::exists(dir.path / "album" / "0001.png"));
    EXPECT_EQ(album.size(), 1u);
    EXPECT_FALSE(album.remove(id)); // gone already
}

TEST_F(Album, AFailedWriteKeepsNothing) {
    AlbumStore album(dir.path);
    maker.fail = true;
    AlbumEntry e = shopEntry();
    EXPECT_EQ(album.keep(picture, maker, e), "the disk is full");
    EXPECT_EQ(album.keep(PixelImage{}, maker, e), "there is no picture to keep");
    EXPECT_EQ(album.size(), 0u);
    EXPECT_TRUE(fs::is_empty(dir.path / "album"));
}

TEST_F(Album, ADataFolderThatCannotBeWrittenKeepsNothing) {
    std::ofstream(dir.path / "prefs.sqlite3").close();
    ReadOnly locked(dir.path / "prefs.sqlite3", true);
    AlbumStore album(dir.path);
    EXPECT_FALSE(album.usable());
    AlbumEntry e = shopEntry();
    EXPECT_NE(album.keep(picture, maker, e), "");
    EXPECT_TRUE(album.entries().empty());
    // Settings kept in memory: no album, and nothing touched.
    AlbumStore none{fs::path()};
    EXPECT_FALSE(none.usable());
}

// Kept in the background: the id at once, the row once the file is written, coins earned in
// between carried into it; a failed write reaches onFailed and leaves nothing.
TEST_F(Album, KeptInTheBackgroundTheRowFollowsTheFile) {
    AlbumStore album(dir.path);
    std::vector<std::string> failures;
    album.onFailed = [&](const std::string& why) { failures.push_back(why); };
    AlbumEntry e = shopEntry();
    e.coins = 0;
    ASSERT_EQ(album.keepInBackground(picture, maker, e), "");
    EXPECT_EQ(e.id, 1);
    album.addCoins(e.id, 300);
    album.addCoins(e.id, 42);
    AlbumEntry next = shopEntry();
    ASSERT_EQ(album.keepInBackground(picture, maker, next), "");
    EXPECT_EQ(next.id, 2); // numbers still being written are not given twice
    album.settle(true);
    EXPECT_FALSE(album.pending());
    ASSERT_TRUE(album.find(1));
    EXPECT_EQ(album.find(1)->coins, 342);
    album.addCoins(1, 8);
    EXPECT_EQ(album.find(1)->coins, 350);

    maker.fail = true;
    AlbumEntry lost = shopEntry();
    ASSERT_EQ(album.keepInBackground(picture, maker, lost), "");
    album.settle(true);
    EXPECT_EQ(failures, std::vector<std::string>{"the disk is full"});
    EXPECT_FALSE(album.find(lost.id));
    EXPECT_EQ(album.size(), 2u);
}

// The picture of one object: its subtree alone, fitted to the picture's aspect about its centre.
TEST(RenderObject, DrawsTheSubtreeAloneFittedToThePicture) {
    Harness h([](SceneManager& s) {
        s.registerScene("S", [](Scene& scene) {
            Node c = Ui(scene).canvas("Canvas");
            c.image("Backdrop", Sprite{textureId("backdrop"), {0, 0, 1, 1}, {1080, 1920}});
            Node pouch = c.image("Pouch", Sprite{textureId("pouch"), {0, 0, 1, 1}, {200, 100}}).at(100, 50);
            pouch.image("Charm", Sprite{textureId("charm"), {0, 0, 1, 1}, {20, 20}}).at(0, 100);
        });
    });
    h.load("S");
    h.frames(1);
    Object* pouch = h.find("Canvas/Pouch");
    ASSERT_TRUE(pouch);
    DrawList list;
    Rect region;
    ASSERT_TRUE(h.engine().drawObject(*pouch, list, region, 1.0f));
    ASSERT_EQ(list.commands.size(), 2u); // the pouch and its charm, not the backdrop
    // Pouch 540..740 x 960..1060, its charm 1100..1120 above it: 200 x 160, made square with a margin.
    EXPECT_NEAR(region.w, region.h, 1e-3);
    EXPECT_NEAR(region.w, 208, 1e-3);
    EXPECT_NEAR(region.center().x, 640, 1e-3);
    EXPECT_NEAR(region.center().y, 1040, 1e-3);

    pouch->setShown(false);
    EXPECT_FALSE(h.engine().drawObject(*pouch, list, region, 1.0f));
    // No picture maker in this realisation: no picture.
    pouch->setShown(true);
    EXPECT_TRUE(h.engine().renderObject(*pouch, 64, 64).empty());
}

} // namespace
} // namespace pp::test
