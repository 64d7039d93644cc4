#include <gtest/gtest.h>

#include <filesystem>

#include <fstream>
#include <sys/stat.h>

#include "app/app.h"
#include "content/scenes.h"
#include "platform/asset_catalog.h"
#include "platform/headless/harness.h"
#include "platform/log.h"
#include "platform/sdl/screenshot.h"
#include "temp_dir.h"

namespace pp::test {
namespace {

void write(const std::filesystem::path& file, const std::string& bytes) {
    std::filesystem::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary) << bytes;
}

std::string messageOf(const std::function<void()>& fn) {
    try {
        fn();
    } catch (const AssetError& e) {
        return e.what();
    }
    return "(no error)";
}

// Builds every scene, so every picture the content looks up is asked for, then decodes each one
// as the renderer does and checks it has the catalog's size. A name missing from the catalog
// fails the scene's build, naming the picture.
TEST(Catalog, EveryPictureAndSoundTheContentUsesLoads) {
    useAssets(AssetCatalog::load(assetsDir()));
    for (const std::string& name : sceneNames()) {
        SCOPED_TRACE("scene " + name);
        Harness h(registerScenes);
        try {
            ASSERT_TRUE(h.load(name));
        } catch (const AssetError& e) {
            FAIL() << e.what();
        }
        h.frames(1);
    }
    const AssetCatalog& catalog = assets();
    ASSERT_GE(catalog.requested().size(), 30u);
    for (const std::string& name : catalog.requested()) {
        SCOPED_TRACE(name);
        if (const Asset* s = catalog.find(AssetKind::Sound, name); s && !catalog.find(AssetKind::Picture, name)) {
            EXPECT_GT(s->milliseconds, 0);
            EXPECT_TRUE(std::filesystem::is_regular_file(catalog.path(*s)));
            continue;
        }
        const Asset* a = catalog.find(AssetKind::Picture, name);
        ASSERT_TRUE(a);
        Picture p = readPicture(catalog.path(*a));
        EXPECT_EQ(p.width, a->width);
        EXPECT_EQ(p.height, a->height);
    }
}

// Each scene plays two seconds untouched without a warning or an error in the log.
TEST(Catalog, EverySceneRunsWithoutAWarning) {
    useAssets(AssetCatalog::load(assetsDir()));
    for (const std::string& name : sceneNames()) {
        LogCapture log;
        Harness h(registerScenes);
        h.engine().setPictureReader(catalogPictureReader(assets())); // as a headless run has it
        ASSERT_TRUE(h.load(name)) << name;
        h.seconds(2);
        for (const auto& [level, line] : log.lines)
            if (level != LogLevel::Info)
                ADD_FAILURE() << name << " logged " << (level == LogLevel::Warning ? "a warning" : "an error")
                              << ": " << line;
    }
}

TEST(Catalog, TheBuiltCatalogListsTheArtAndFontsAndChecksOut) {
    AssetCatalog c = AssetCatalog::load(assetsDir());
    EXPECT_NO_THROW(c.verify());
    ASSERT_TRUE(c.find(AssetKind::Font, "bold"));
    ASSERT_TRUE(c.find(AssetKind::Font, "regular"));
    Sprite coin = c.sprite("coin");
    EXPECT_EQ(textureName(coin.texture), "coin");
    EXPECT_EQ(coin.size, (Vec2{128, 128}));
    EXPECT_EQ(c.sprite("panel").size, (Vec2{900, 1200}));
}

TEST(Catalog, AMissingNameFailsNamingItAndTheCloseOnes) {
    AssetCatalog c = AssetCatalog::load(assetsDir());
    struct Case {
        const char* name;
        const char* mentions;
    };
    for (const Case& k : {Case{"button_wide_pnk", "close: button_wide_pink"}, Case{"coins", "close: coin"},
                          Case{"icon_music", "close: icon_music_on, icon_music_off"}, Case{"zebra", "\"zebra\""}}) {
        std::string m = messageOf([&] { c.sprite(k.name); });
        EXPECT_NE(m.find(std::string("\"") + k.name + "\""), std::string::npos) << m;
        EXPECT_NE(m.find(k.mentions), std::string::npos) << m;
    }
    EXPECT_EQ(messageOf([&] { c.sprite("zebra"); }).find("close:"), std::string::npos);
    // Fonts and sounds are their own kinds: a picture's name is no font.
    EXPECT_NE(messageOf([&] { c.get(AssetKind::Font, "coin"); }).find("no font is named \"coin\""), std::string::npos);
}

TEST(Catalog, MalformedLinesFailNamingTheLine) {
    struct Case {
        const char* text;
        const char* mentions;
    };
    const Case cases[] = {
        {"picture a art/a.png 10\n",
         "catalog.txt:1: a picture needs a name, a file, and a width and a height"},
        {"# note\npicture a art/a.png 10 -4\n", "catalog.txt:2:"},
        {"sound s sound/s.ogg long\n", "its length in milliseconds"},
        {"texture a a.png\n", "expected \"picture NAME FILE W H\""},
        {"font bold ../../etc/passwd\n", "is not inside the assets folder"},
        {"picture a /tmp/a.png 1 1\n", "is not inside the assets folder"},
        {"picture a art/a.png 1 1\npicture a art/b.png 1 1\n", "catalog.txt:2: a second picture named \"a\""},
        // Lines of spaces are blank; a line with a kind and too few fields is named.
        {"   \n\t\npicture\n", "catalog.txt:3: a picture needs a name"},
        {" \r\nfont bold\n", "catalog.txt:2: a font needs a name and a file"},
        {"sound\n", "catalog.txt:1: a sound needs a name"},
    };
    for (const Case& k : cases) {
        std::string m = messageOf([&] { AssetCatalog::parse(k.text, "/assets", "/assets/catalog.txt"); });
        EXPECT_NE(m.find(k.mentions), std::string::npos) << k.text << " gave: " << m;
    }
    // The same name may be a picture and a sound.
    EXPECT_NO_THROW(AssetCatalog::parse("picture coin art/coin.png 2 2\nsound coin sound/coin.ogg 40\n", "/a", "c"));
    EXPECT_EQ(AssetCatalog::parse("  \npicture coin art/coin.png 2 2\n\t \r\n\n", "/a", "c").entries().size(),
              1u);
}

// A folder with one good file of each kind; each case breaks one.
class BrokenAssets : public ::testing::Test {
protected:
    void SetUp() override {
        Picture png{2, 2, std::vector<uint8_t>(16, 200)};
        std::filesystem::create_directories(dir / "art");
        savePicture(png, dir / "art/dot.png");
        write(dir / "fonts/Face-Bold.otf", std::string("OTTO") + std::string(60, '\0'));
        write(dir / "sound/tick.ogg", std::string("OggS\0\x02", 6) + std::string(40, '\0'));
    }
    void catalog(const std::string& text) { write(dir / "catalog.txt", text); }
    std::string verifyMessage() {
        return messageOf([&] { AssetCatalog::load(dir.path()).verify(); });
    }
    TempDir dir;
    const std::string good = "picture dot art/dot.png 2 2\nfont bold fonts/Face-Bold.otf\nsound tick sound/tick.ogg 0\n";
};

TEST_F(BrokenAssets, EachBrokenFileIsNamed) {
    catalog(good);
    EXPECT_EQ(verifyMessage(), "(no error)");

    struct Case {
        const char* file;
        std::string bytes; // empty: remove the file
        const char* mentions;
    };
    const Case cases[] = {
        {"art/dot.png", "", "cannot read the picture \"dot\""},
        {"art/dot.png", "GIF89a and so on, long enough to read", "not a PNG picture"},
        {"fonts/Face-Bold.otf", "<html>not a font</html>", "not an OpenType or TrueType font"},
        {"sound/tick.ogg", "RIFF....WAVEfmt ", "not an Ogg sound"},
        {"sound/tick.ogg", "", "cannot read the sound \"tick\""},
    };
    for (const Case& k : cases) {
        std::filesystem::path file = dir / k.file;
        std::string kept;
        {
            std::ifstream in(file, std::ios::binary);
            kept.assign(std::istreambuf_iterator<char>(in), {});
        }
        if (k.bytes.empty())
            std::filesystem::remove(file);
        else
            write(file, k.bytes);
        std::string m = verifyMessage();
        EXPECT_NE(m.find(file.string()), std::string::npos) << m;
        EXPECT_NE(m.find(k.mentions), std::string::npos) << m;
        write(file, kept);
    }
}

TEST_F(BrokenAssets, APictureOfAnotherSizeIsNamed) {
    catalog("picture dot art/dot.png 4 4\n");
    std::string m = verifyMessage();
    EXPECT_NE(m.find("dot.png: the picture is 2 x 2, the catalog says 4 x 4"), std::string::npos) << m;
}

// A pipe or a folder where a file should be is named too, and the check never waits on a pipe
// for a writer that is not coming.
TEST_F(BrokenAssets, WhatIsNoPlainFileIsNamedAndNotWaitedOn) {
    catalog(good);
    std::filesystem::remove(dir / "art/dot.png");
    ASSERT_EQ(mkfifo((dir / "art/dot.png").c_str(), 0600), 0);
    EXPECT_NE(verifyMessage().find("cannot read the picture \"dot\""), std::string::npos);
    std::filesystem::remove(dir / "art/dot.png");
    std::filesystem::create_directory(dir / "art/dot.png");
    EXPECT_NE(verifyMessage().find("cannot read the picture \"dot\""), std::string::npos);
}

// The program checks its assets before anything runs and stops naming the file.
TEST_F(BrokenAssets, TheProgramStopsAtStartNamingTheFile) {
    catalog(good + "picture gone art/gone.png 8 8\n");
    ::testing::internal::CaptureStderr();
    int code = runApp({"--headless", "--frames", "1", "--assets", dir.path().string()});
    std::string err = ::testing::internal::GetCapturedStderr();
    EXPECT_EQ(code, 1);
    EXPECT_NE(err.find((dir / "art/gone.png").string()), std::string::npos) << err;

    std::filesystem::remove(dir / "catalog.txt");
    ::testing::internal::CaptureStderr();
    code = runApp({"--headless", "--frames", "1", "--assets", dir.path().string()});
    err = ::testing::internal::GetCapturedStderr();
    EXPECT_EQ(code, 1);
    EXPECT_NE(err.find((dir / "catalog.txt").string()), std::string::npos) << err;
    setAssetsDir({}); // back to the build's assets for the other tests
}

} // namespace
} // namespace pp::test
