#include "app/app.h"
#include "platform/asset_catalog.h"
#include "platform/sdl/screenshot.h"
#include "temp_dir.h"

#include <gtest/gtest.h>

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
    ASSERT_EQ(runApp({"--headless", "--scene", "Gallery", "--screenshot", file.string()}), 0);
    Picture p = readPicture(file);
    ASSERT_EQ(p.width, 1080);
    ASSERT_EQ(p.height, 1920);

    // The wall between the round buttons and the cards shows the background picture one to one.
    Picture wall = readPicture(assetsDir() / "art/bg_menu.png");
    EXPECT_TRUE(near(p.at(549, 1070), wall.at(549, 1070)));
    EXPECT_TRUE(near(p.at(20, 1900), wall.at(20, 1900)));
    // The Play button's face, left of its label: Bubblegum, between its light and base tones.
    EXPECT_TRUE(between(p.at(120, 480), Color::hex("#ff8fba"), Color::hex("#ff6fa3")));
    // The Shop button's face: Mint Pop.
    EXPECT_TRUE(between(p.at(640, 500), Color::hex("#7fe3be"), Color::hex("#4fcb9c")));
}

TEST(Screenshot, LetterboxedAtTheWindowSize) {
    TempDir dir;
    std::filesystem::path file = dir / "wide.png";
    ASSERT_EQ(runApp({"--headless", "--window", "900x700", "--screenshot", file.string()}), 0);
    Picture p = readPicture(file);
    ASSERT_EQ(p.width, 900);
    ASSERT_EQ(p.height, 700);
    // 700 px high holds a 394 px wide canvas: bars of 253 px on each side, in Plum Ink.
    Color plum = Color::hex("#5b3a55");
    EXPECT_TRUE(near(p.at(5, 5), plum));
    EXPECT_TRUE(near(p.at(250, 350), plum));
    EXPECT_TRUE(near(p.at(894, 690), plum));
    EXPECT_FALSE(near(p.at(258, 350), plum));
    EXPECT_FALSE(near(p.at(450, 690), plum));
}

TEST(Screenshot, AFileThatCannotBeWrittenFailsNamingIt) {
    TempDir dir;
    std::filesystem::path file = dir / "missing-folder" / "shot.png";
    ::testing::internal::CaptureStderr();
    int code = runApp({"--headless", "--screenshot", file.string()});
    std::string err = ::testing::internal::GetCapturedStderr();
    EXPECT_EQ(code, 1);
    EXPECT_NE(err.find(file.string()), std::string::npos) << err;
    EXPECT_FALSE(std::filesystem::exists(file));
}

} // namespace
} // namespace pp::test
