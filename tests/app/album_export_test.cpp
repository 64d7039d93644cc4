// Copying the album out: names made of the date and the shape only, never over a file.
#include "app/app.h"
#include "app/script_runner.h"
#include "content/album_export.h"
#include "content/scenes.h"
#include "platform/engine.h"
#include "platform/headless/harness.h"
#include "platform/picture_maker.h"
#include "support/temp_folder.h"

#include <fstream>
#include <gtest/gtest.h>
#include <sstream>

namespace pp {
namespace {

namespace fs = std::filesystem;

// Stands in for real drawing: writePng writes the word "picture" and the width, so a 2 by 2 image
// leaves "picture 2" for a test to compare. Its empty string is the no-error answer.
class BytesMaker final : public PictureMaker {
public:
    PixelImage render(const DrawList&, Rect, int, int) override { return {}; }
    std::string writePng(const PixelImage& p, const fs::path& file) override {
        std::ofstream(file) << "picture " << p.width;
        return {};
    }
    PixelImage readPng(const fs::path&) override { return {}; }
};

// A file that cannot be opened gives an empty string, so a missing file shows up as a failed
// comparison and not as an exception.
std::string contents(const fs::path& file) {
    std::ifstream in(file);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

TEST(AlbumExport, NamesComeFromTheDateAndTheShapeOnly) {
    struct Case {
        const char* time;
        int shape;
        const char* stem;
    };
    // A time that does not start with a date becomes "undated", which also keeps its slashes out
    // of the name. Shapes outside the known ones, 99 above and -1 below, both become "Pouch".
    for (const Case& c : {Case{"2026-12-25T09:55:00Z", 1, "Pouch Parlor - 2026-12-25 - Heart"},
                          Case{"../../etc/x", 0, "Pouch Parlor - undated - Classic"},
                          Case{"", 99, "Pouch Parlor - undated - Pouch"},
                          Case{"2026-12-25T00:00:00Z", -1, "Pouch Parlor - 2026-12-25 - Pouch"}}) {
        AlbumEntry e;
        e.time = c.time;
        e.shape = c.shape;
        e.who = "Mia/../../x"; // typed or drawn, it never reaches a name
        EXPECT_EQ(pictureStem(e), c.stem) << c.time;
    }
}

// freeName only looks for a free name and creates nothing, so the test makes each file itself
// before asking again. An empty file counts as taken, and numbering starts at 2.
TEST(AlbumExport, ANameTakenGetsTheNextNumber) {
    test::TempFolder dir("pp-export");
    EXPECT_EQ(freeName(dir.path, "a", ".png"), dir.path / "a.png");
    std::ofstream(dir.path / "a.png") << "";
    EXPECT_EQ(freeName(dir.path, "a", ".png"), dir.path / "a (2).png");
    std::ofstream(dir.path / "a (2).png") << "";
    EXPECT_EQ(freeName(dir.path, "a", ".png"), dir.path / "a (3).png");
}

TEST(AlbumExport, ExportingTwiceOverwritesNothing) {
    test::TempFolder data("pp-export-data"), out("pp-export-out");
    BytesMaker maker;
    AlbumStore album(data.path);
    // The same shape twice on the same date, so both pictures want one name and the second has to
    // take "(2)".
    for (int shape : {1, 1}) {
        AlbumEntry e;
        e.time = "2026-12-25T09:55:00Z";
        e.mode = "contest";
        e.shape = shape;
        // The quotes and the comma are there for the CSV check below: both would break a field
        // written as it stands.
        e.who = "Ann \"the Great\", 2nd";
        ASSERT_EQ(album.keep(PixelImage(2, 2), maker, e), "");
    }
    // Takes the name the export would use for its list, which must then go to "album (2).csv" and
    // leave this text alone.
    std::ofstream(out.path / "album.csv") << "the player's own";

    ExportResult first = exportAlbum(album, out.path);
    ASSERT_EQ(first.error, "");
    EXPECT_EQ(first.pictures, 2);
    EXPECT_EQ(first.csv, out.path / "album (2).csv");
    EXPECT_EQ(contents(out.path / "album.csv"), "the player's own");
    for (const char* name :
         {"Pouch Parlor - 2026-12-25 - Heart.png", "Pouch Parlor - 2026-12-25 - Heart (2).png"})
        EXPECT_EQ(contents(out.path / name), "picture 2") << name;
    const std::string csv = contents(first.csv);
    // The field is wrapped in quotes and each quote inside it is doubled, so "the Great" appears
    // as ""the Great"".
    EXPECT_NE(csv.find("\"Ann \"\"the Great\"\", 2nd\""), std::string::npos) << csv;
    EXPECT_NE(csv.find("\"Pouch Parlor - 2026-12-25 - Heart (2).png\""), std::string::npos) << csv;

    // The plain name and "(2)" are taken by now, so the two pictures become "(3)" and "(4)";
    // finding "(4)" shows that both moved on.
    ExportResult second = exportAlbum(album, out.path);
    ASSERT_EQ(second.error, "");
    EXPECT_TRUE(fs::exists(out.path / "Pouch Parlor - 2026-12-25 - Heart (4).png"));
    EXPECT_EQ(second.csv, out.path / "album (3).csv");
}

TEST(AlbumExport, TheCommandLineExportsTheDataFoldersAlbum) {
    test::TempFolder data("pp-export-data"), out("pp-export-out");
    {
        // The inner scope destroys the store before runApp opens the same data folder.
        BytesMaker maker;
        AlbumStore album(data.path);
        AlbumEntry e;
        e.time = "2026-12-25T09:55:00Z";
        ASSERT_EQ(album.keep(PixelImage(2, 2), maker, e), "");
    }
    // The target folder "new" has not been made beforehand; the export has to create it.
    EXPECT_EQ(runApp({"--data-dir", data.path.string(), "--export-album", (out.path / "new").string()}), 0);
    // The entry's shape was left at its default, which is named Classic, as shape 0 is in the
    // first test.
    EXPECT_TRUE(fs::exists(out.path / "new" / "Pouch Parlor - 2026-12-25 - Classic.png"));
    EXPECT_TRUE(fs::exists(out.path / "new" / "album.csv"));
    EXPECT_EQ(runApp({"--export-album"}), 2); // a value is needed
}

// A saved game that cannot be read is moved aside with its rows: the pictures go with it, under
// the same dated name, instead of being taken for strays and removed.
TEST(AlbumExport, AnUnreadableSavedGameTakesItsPicturesAside) {
    test::TempFolder data("pp-export-data");
    fs::create_directories(data.path / "album");
    std::ofstream(data.path / "album" / "0001.png") << "a pouch";
    std::ofstream(data.path / "prefs.sqlite3") << "not a database at all, and long enough to be read as one";
    ASSERT_EQ(runApp({"--headless", "--data-dir", data.path.string(), "--frames", "1"}), 0);
    std::vector<fs::path> aside;
    for (const auto& item : fs::directory_iterator(data.path))
        if (item.path().filename().string().starts_with("album.broken-")) aside.push_back(item.path());
    // The name's ending varies, so the loop matches its start only. This has to be an ASSERT
    // because aside[0] is read next.
    ASSERT_EQ(aside.size(), 1u);
    EXPECT_EQ(contents(aside[0] / "0001.png"), "a pouch");
    // is_empty throws for a path that does not exist, so this also needs the album folder to be
    // there again.
    EXPECT_TRUE(fs::is_empty(data.path / "album"));
}

// `expect album N [MODE]` counts the album's rows, those still being written included.
TEST(AlbumExport, TheScriptCountsTheAlbumsPouches) {
    test::TempFolder data("pp-export-data");
    struct Case {
        const char* script;
        bool ok;
        const char* says;
    };
    // Each case runs against one shop pouch and one contest pouch: 2 in all, 1 for either mode, 0
    // for gift.
    for (const Case& c :
         {Case{"expect album 2\nexpect album 1 shop\nexpect album 1 contest\n", true, ""},
          Case{"expect album 0 gift\n", true, ""},
          Case{"expect album 1\n", false, "expected 1 pouches in the album, but it keeps 2"},
          Case{"expect album 2 shop\n", false, "expected 2 shop pouches in the album, but it keeps 1"},
          Case{"expect album -1\n", false, "a count of 0 or more, not \"-1\""},
          Case{"expect album\n", false, "usage: expect album N [MODE]"}}) {
        // Both the pictures and the saved rows go, so that pouches of an earlier case do not add
        // to this one's count. The error_code overloads report a failed removal without throwing.
        std::error_code ec;
        std::filesystem::remove_all(data.path / "album", ec);
        std::filesystem::remove(data.path / "prefs.sqlite3", ec);
        BytesMaker maker;
        Harness h(registerScenes);
        h.engine().setAlbum(std::make_unique<AlbumStore>(data.path));
        for (const char* mode : {"shop", "contest"}) {
            AlbumEntry e;
            e.mode = mode;
            // The write may still be under way when the script counts, which is the point of using
            // the background call here.
            ASSERT_EQ(h.engine().album()->keepInBackground(PixelImage(2, 2), maker, e), "");
        }
        h.load("Gallery");
        std::istringstream in(c.script);
        ScriptResult r = runScript(h, in, "t.pps", {});
        EXPECT_EQ(r.ok, c.ok) << c.script << r.message;
        // The cases that pass have an empty text, which find reports at position 0, so this line
        // checks only the failing ones.
        EXPECT_NE(r.message.find(c.says), std::string::npos) << r.message;
        h.engine().setAlbum(nullptr); // before the maker goes
    }
    // No album is set on this harness. Even a count of 0 must then fail with a message, not pass
    // as an empty album.
    Harness bare(registerScenes);
    bare.load("Gallery");
    std::istringstream in("expect album 0\n");
    EXPECT_NE(runScript(bare, in, "t.pps", {}).message.find("this run keeps no album"), std::string::npos);
}

// The pictures folder is read from user-dirs.dirs as text: a path, or one under $HOME; anything
// else (a command among them) falls back to ~/Pictures and is never run.
TEST(AlbumExport, ThePicturesFolderComesFromUserDirsOrFallsBack) {
    test::TempFolder dir("pp-user-dirs");
    const fs::path home = "/home/p";
    // The third case puts a comment and another folder's key before the wanted one. The last three
    // fall back for different reasons: nothing after "$HOME/", a command, and a missing closing
    // quote.
    const struct {
        const char* file; // user-dirs.dirs, or null for none
        fs::path want;
    } cases[] = {
        {nullptr, home / "Pictures"},
        {"XDG_PICTURES_DIR=\"$HOME/Bilder\"\n", home / "Bilder"},
        {"# made by xdg-user-dirs-update\nXDG_DESKTOP_DIR=\"$HOME/Desktop\"\nXDG_PICTURES_DIR=\"/mnt/art\"\n",
         "/mnt/art"},
        {"XDG_PICTURES_DIR=\"$HOME/\"\n", home / "Pictures"},
        {"XDG_PICTURES_DIR=\"$(touch /tmp/pp-owned)\"\n", home / "Pictures"},
        {"XDG_PICTURES_DIR=\"$HOME/Bilder\n", home / "Pictures"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file ? c.file : "no file");
        // Keeps the null case honest wherever it stands in the table: no file of an earlier case
        // is left to be read.
        fs::remove(dir.path / "user-dirs.dirs");
        if (c.file) std::ofstream(dir.path / "user-dirs.dirs") << c.file;
        EXPECT_EQ(picturesFolder(home, dir.path), c.want);
    }
    // The touch command in the table would have made this file had a shell run it. A file of that
    // name left by something else fails the check too.
    EXPECT_FALSE(fs::exists("/tmp/pp-owned"));
}

} // namespace
} // namespace pp
