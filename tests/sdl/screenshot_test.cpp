#include "app/app.h"
#include "platform/asset_catalog.h"
#include "platform/sdl/screenshot.h"
#include "temp_dir.h"

#include <fstream>
#include <gtest/gtest.h>
#include <iterator>
#include <string>
#include <vector>

namespace pp::test {
namespace {

// Within d (0..1) on each channel.
::testing::AssertionResult near(Color actual, Color expected, float d = 2.5f / 255) {
    if (std::abs(actual.r - expected.r) <= d && std::abs(actual.g - expected.g) <= d &&
        std::abs(actual.b - expected.b) <= d)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure()
           << "colour " << actual.r * 255 << "," << actual.g * 255 << "," << actual.b * 255 << " is not "
           << expected.r * 255 << "," << expected.g * 255 << "," << expected.b * 255;
}

// Between two swatches of a gradient, per channel, with a little room.
::testing::AssertionResult between(Color c, Color a, Color b) {
    const float slack = 4.0f / 255;
    auto in = [&](float v, float x, float y) {
        return v >= std::min(x, y) - slack && v <= std::max(x, y) + slack;
    };
    if (in(c.r, a.r, b.r) && in(c.g, a.g, b.g) && in(c.b, a.b, b.b)) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "colour " << c.r * 255 << "," << c.g * 255 << "," << c.b * 255
                                         << " is outside the swatch's range";
}

TEST(Screenshot, GalleryAtTheReferenceSize) {
    TempDir dir;
    std::filesystem::path file = dir / "gallery.png";
    ASSERT_EQ(runApp({"--headless", "--data-dir", dir.path().string(), "--scene", "Gallery", "--screenshot",
                      file.string()}),
              0);
    Picture p = readPicture(file);
    ASSERT_EQ(p.width, 1080);
    ASSERT_EQ(p.height, 1920);

    // The wall between the round buttons and the cards shows the background picture one to one;
    // the picture bleeds 180 px past each side of the canvas and 300 px past its top and bottom.
    // In software an opaque picture is kept at 16 bits a pixel: within 5 of 255 a channel.
    Picture wall = readPicture(assetsDir() / "art/bg_menu.png");
    EXPECT_TRUE(near(p.at(549, 1070), wall.at(549 + 180, 1070 + 300), 5.0f / 255));
    EXPECT_TRUE(near(p.at(20, 1900), wall.at(20 + 180, 1900 + 300), 5.0f / 255));
    // The Play button's face, left of its label: Bubblegum, between its light and base tones.
    EXPECT_TRUE(between(p.at(120, 480), Color::hex("#ff8fba"), Color::hex("#ff6fa3")));
    // The Shop button's face: Mint Pop.
    EXPECT_TRUE(between(p.at(640, 500), Color::hex("#7fe3be"), Color::hex("#4fcb9c")));
}

TEST(Screenshot, LetterboxedAtTheWindowSize) {
    TempDir dir;
    std::filesystem::path file = dir / "wide.png";
    ASSERT_EQ(runApp({"--headless", "--data-dir", dir.path().string(), "--window", "900x700", "--screenshot",
                      file.string()}),
              0);
    Picture p = readPicture(file);
    ASSERT_EQ(p.width, 900);
    ASSERT_EQ(p.height, 700);
    // Wider than 3:4: 700 px high shows the canvas at its widest, 1440 x 1920 reference pixels in
    // 525 px, with bars of 187 px on each side, in Plum Ink.
    Color plum = Color::hex("#5b3a55");
    EXPECT_TRUE(near(p.at(5, 5), plum));
    EXPECT_TRUE(near(p.at(184, 350), plum));
    EXPECT_TRUE(near(p.at(894, 690), plum));
    EXPECT_FALSE(near(p.at(192, 350), plum));
    EXPECT_FALSE(near(p.at(450, 690), plum));
}

TEST(Screenshot, AFileThatCannotBeWrittenFailsNamingIt) {
    TempDir dir;
    std::filesystem::path file = dir / "missing-folder" / "shot.png";
    ::testing::internal::CaptureStderr();
    int code = runApp({"--headless", "--data-dir", dir.path().string(), "--screenshot", file.string()});
    std::string err = ::testing::internal::GetCapturedStderr();
    EXPECT_EQ(code, 1);
    EXPECT_NE(err.find(file.string()), std::string::npos) << err;
    EXPECT_FALSE(std::filesystem::exists(file));
}

// A screenshot goes to a fresh file beside its target, renamed over it: nothing planted there is
// written through, and a failure says what really went wrong.
TEST(Screenshot, NoPlantedLinkIsFollowedAndFailuresSayWhy) {
    struct Case {
        const char* name;
        const char* planted;  // a link to the victim, beside the target; null for none
        const char* mentions; // the error; null when the picture is written
    };
    for (const Case& c : {Case{"a link at the old temporary name", "shot.png.tmp", nullptr},
                          Case{"a link at the target itself", "shot.png", nullptr},
                          Case{"a folder as the target", nullptr, "(it is a folder)"},
                          Case{"a missing folder", nullptr, "(No such file or directory)"}}) {
        SCOPED_TRACE(c.name);
        TempDir dir;
        const std::filesystem::path victim = dir / "victim.txt", shots = dir / "shots";
        std::filesystem::create_directory(shots);
        std::ofstream(victim) << "not to be touched";
        if (c.planted) std::filesystem::create_symlink(victim, shots / c.planted);
        std::filesystem::path file = shots / "shot.png";
        if (std::string(c.name) == "a folder as the target") std::filesystem::create_directory(file);
        if (std::string(c.name) == "a missing folder") file = dir / "missing" / "shot.png";

        ::testing::internal::CaptureStderr();
        const int code = runApp({"--headless", "--data-dir", (dir / "data").string(), "--window", "90x160",
                                 "--screenshot", file.string()});
        const std::string err = ::testing::internal::GetCapturedStderr();
        std::ifstream in(victim);
        EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), "not to be touched");
        std::vector<std::string> left;
        for (const auto& e : std::filesystem::directory_iterator(shots))
            left.push_back(e.path().filename());
        if (!c.mentions) {
            EXPECT_EQ(code, 0) << err;
            EXPECT_TRUE(std::filesystem::is_regular_file(std::filesystem::symlink_status(file)));
            EXPECT_EQ(readPicture(file).width, 90);
            EXPECT_EQ(left.size(), c.planted == std::string("shot.png") ? 1u : 2u)
                << "no temporary file is left";
        } else {
            EXPECT_EQ(code, 1);
            EXPECT_NE(err.find("cannot write the picture " + file.string() + " " + c.mentions),
                      std::string::npos)
                << err;
            EXPECT_EQ(err.find("Success"), std::string::npos) << err;
            EXPECT_LE(left.size(), 1u) << "no temporary file is left";
        }
    }
}

} // namespace
} // namespace pp::test
