/*
 * Runs the desktop window against a real display by pushing made-up SDL events into the queue and
 * letting the window's frame loop turn them into clicks, typing, resizing and closing. The fixture
 * owns the engine and an in-memory store, and opens windows on them. A test queues its events
 * first and then calls run(), which works through them and returns after the number of frames set
 * in the options, so one window can be run again for the next step. Two tests start the program
 * through runApp instead, and one checks a damaged picture through the catalog alone.
 */
#include "app/app.h"
#include "content/scenes.h"
#include "platform/button.h"
#include "platform/engine.h"
#include "platform/image.h"
#include "platform/input_field.h"
#include "platform/log.h"
#include "platform/prefs.h"
#include "platform/sdl/desktop.h"
#include "platform/sdl/screenshot.h"
#include "platform/text.h"
#include "platform/ui_builder.h"
#include "temp_dir.h"

#include <SDL.h>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <gtest/gtest.h>

namespace pp::test {
namespace {

// A DISPLAY that is set but empty counts as no display.
bool haveDisplay() {
    const char* d = std::getenv("DISPLAY");
    return d && *d;
}

// Counts flushes of an in-memory store.
class FlushCounter final : public Prefs {
public:
    int flushes = 0;
    std::int32_t getInt(std::string_view k, std::int32_t f) const override { return m.getInt(k, f); }
    std::string getString(std::string_view k, std::string_view f) const override { return m.getString(k, f); }
    bool hasKey(std::string_view k) const override { return m.hasKey(k); }
    void setInt(std::string_view k, std::int32_t v) override { m.setInt(k, v); }
    void setString(std::string_view k, std::string_view v) override { m.setString(k, v); }
    void deleteKey(std::string_view k) override { m.deleteKey(k); }
    // Counts only; the call is not passed on to the store in memory, which holds the values for
    // reading back.
    void flush() override { ++flushes; }
    void transaction(const std::function<void()>& fn) override { m.transaction(fn); }

private:
    MemoryPrefs m;
};

// The engine and the store are members, so they outlive each window a test body opens on them: the
// test's locals are destroyed before the fixture.
class DesktopWindow : public ::testing::Test {
protected:
    void SetUp() override {
        // GTEST_SKIP returns from SetUp and keeps the test body from running, so the scenes are
        // registered only where a window can open.
        if (!haveDisplay()) GTEST_SKIP() << "no DISPLAY; ./check runs these under xvfb-run";
        registerScenes(engine.scenes());
    }

    std::unique_ptr<Desktop> open(DesktopOptions o = {}) {
        // A width of 0 stands for "no size given" and sets both sides. 540 x 960 is half the 1080
        // x 1920 canvas, so the default window has no bars.
        if (o.width == 0) o.width = 540, o.height = 960;
        o.prefs = &prefs;
        return std::make_unique<Desktop>(engine, assets(), o);
    }

    // A press or release of the left button at a point of the canvas (reference pixels, y up),
    // in the window's coordinates as the window system gives them.
    static void mouse(Uint32 type, Vec2 canvas, const Desktop& d) {
        // SDL copies the event into its queue, so a local one will do.
        SDL_Event e{};
        e.type = type;
        e.button.button = SDL_BUTTON_LEFT;
        e.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
        // The canvas is scaled by height and centred across, with y turned over. In a 540 x 960
        // window s is 0.5 and x0 is 0, so (285, 1440) becomes x 142 (142.5 cut) and y (1920 -
        // 1440) * 0.5 = 240.
        float s = static_cast<float>(d.height()) / 1920;
        float x0 = (static_cast<float>(d.width()) - 1080 * s) / 2;
        e.button.x = static_cast<int>(x0 + canvas.x * s);
        e.button.y = static_cast<int>((1920 - canvas.y) * s);
        SDL_PushEvent(&e);
    }
    // SDL gives touches as fractions of the window from 0 to 1, y down, so no window size is
    // needed: (140, 950) becomes about (0.13, 0.505). No bars are allowed for, so this fits only a
    // window of the canvas's own shape. Press and release share one finger id and so belong to the
    // same touch.
    static void finger(Uint32 type, Vec2 canvas) {
        SDL_Event e{};
        e.type = type;
        e.tfinger.fingerId = 7;
        e.tfinger.x = canvas.x / 1080;
        e.tfinger.y = 1 - canvas.y / 1920;
        SDL_PushEvent(&e);
    }
    // Looks the label up afresh on each call, so it reads the scene as the last frame left it. The
    // path has to exist: the result is used unchecked.
    std::string progress() { return engine.scenes().findPath("Canvas/ProgressLabel")->get<Text>()->text; }

    Engine engine;
    FlushCounter prefs;
};

// With either renderer the window shows what the headless screenshot shows.
TEST_F(DesktopWindow, RendersFramesLikeTheHeadlessPictureAndSavesOnClose) {
    ASSERT_TRUE(engine.startScene("Gallery"));
    for (RendererChoice choice :
         {RendererChoice::Accelerated, RendererChoice::Software, RendererChoice::Automatic}) {
        bool software = choice == RendererChoice::Software;
        SCOPED_TRACE(static_cast<int>(choice));
        TempDir dir;
        DesktopOptions o;
        o.frames = 3;
        o.renderer = choice;
        o.screenshot = dir / "window.png";
        // Set back before each window, as the counter is shared by all three passes of the loop.
        prefs.flushes = 0;
        auto d = open(o);
        if (software) {
            EXPECT_FALSE(d->accelerated());
        }
        EXPECT_EQ(d->run(), 0);
        EXPECT_EQ(d->framesPresented(), 3u);
        EXPECT_GT(d->firstFrameSeconds(), 0);
        // The window object is still alive here, so the one flush has to come by the end of run(),
        // not from the destructor.
        EXPECT_EQ(prefs.flushes, 1);
        EXPECT_EQ(engine.screen().width, 540);
        EXPECT_EQ(engine.screen().height, 960);

        // The window's own pixels against the software renderer's picture of the same frame.
        Picture window = readPicture(o.screenshot);
        ASSERT_EQ(window.width, 540);
        ASSERT_EQ(window.height, 960);
        // The engine still holds the draw list of the last frame shown, so both pictures come from
        // the same commands.
        OffscreenRenderer offscreen(assets(), 540, 960);
        offscreen.render(engine.drawList());
        Picture headless = offscreen.picture();
        double total = 0;
        size_t far = 0;
        // Steps pixel by pixel and compares red, green and blue; alpha is left out.
        for (size_t i = 0; i < window.rgba.size(); i += 4)
            for (size_t k = 0; k < 3; ++k) {
                int diff = std::abs(int{window.rgba[i + k]} - int{headless.rgba[i + k]});
                total += diff;
                if (diff > 48) ++far;
            }
        double mean = total / static_cast<double>(window.rgba.size() / 4 * 3);
        // Software keeps opaque pictures at 16 bits a pixel (up to 4 of 255 a channel off).
        EXPECT_LT(mean, 2.0) << "renderer " << d->rendererName();
        // The bound is taken from pixels while far counts channels: 540 * 960 / 500 is 1036 in
        // whole numbers, so at most 1035 of the 1,555,200 channels may be far off.
        EXPECT_LT(far, window.rgba.size() / 4 / 500) << "renderer " << d->rendererName(); // under 0.2 %
        std::printf("%s: mean difference %.3f, %zu channels off by more than 48\n", d->rendererName().c_str(),
                    mean, far);
    }
}

// Window coordinates become screen pixels with y up: a press lands on the button drawn there.
TEST_F(DesktopWindow, MouseAndTouchPressButtonsAndAnInterruptedPressClicksNothing) {
    DesktopOptions o;
    // Each run() below lasts two frames and takes the events queued just before it.
    o.frames = 2;
    auto d = open(o);
    ASSERT_TRUE(engine.startScene("Gallery"));
    // Play is at (285, 1440) of the canvas; the round play button at (140, 950).
    mouse(SDL_MOUSEBUTTONDOWN, {285, 1440}, *d);
    mouse(SDL_MOUSEBUTTONUP, {285, 1440}, *d);
    d->run();
    EXPECT_EQ(progress(), "Sewing 70 %");

    finger(SDL_FINGERDOWN, {140, 950});
    finger(SDL_FINGERUP, {140, 950});
    d->run();
    EXPECT_EQ(progress(), "Sewing 80 %");

    // Focus lost in the middle of a press cancels it: the release clicks nothing.
    mouse(SDL_MOUSEBUTTONDOWN, {285, 1440}, *d);
    // The loss is queued between press and release, so it is handled in that order within one run.
    // A click would have moved the label on from 80, as the earlier ones did.
    SDL_Event lost{};
    lost.type = SDL_WINDOWEVENT;
    lost.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
    SDL_PushEvent(&lost);
    mouse(SDL_MOUSEBUTTONUP, {285, 1440}, *d);
    d->run();
    EXPECT_EQ(progress(), "Sewing 80 %");
    // The cancelled press must not leave the button held down either.
    EXPECT_FALSE(engine.scenes().findPath("Canvas/Play")->get<Button>()->pressed());
}

TEST_F(DesktopWindow, TypedTextAndKeysGoToTheFocusedField) {
    std::string ended;
    engine.scenes().registerScene("Field", [&](Scene& scene) {
        // The field has to lie under the middle of the canvas, (540, 960), where the press below
        // gives it the focus.
        Node f = Ui(scene).canvas("Canvas").image("Name").size(600, 120).at(0, 0);
        auto* field = f.add<InputField>();
        field->textComponent = f.text("Text", "").get<Text>();
        field->onEndEdit([&](const std::string& t) { ended = t; });
    });
    DesktopOptions o;
    o.frames = 1;
    auto d = open(o);
    ASSERT_TRUE(engine.startScene("Field"));
    mouse(SDL_MOUSEBUTTONDOWN, {540, 960}, *d);
    mouse(SDL_MOUSEBUTTONUP, {540, 960}, *d);
    d->run();
    auto* field = engine.scenes().findPath("Canvas/Name")->get<InputField>();
    ASSERT_TRUE(field->isFocused());
    EXPECT_TRUE(SDL_IsTextInputActive()) << "the keyboard is on while a field has the focus";

    auto text = [](const char* utf8) {
        SDL_Event e{};
        e.type = SDL_TEXTINPUT;
        // The event holds its text in a fixed array; the copy is cut to fit and stays terminated.
        SDL_strlcpy(e.text.text, utf8, sizeof e.text.text);
        SDL_PushEvent(&e);
    };
    auto key = [](SDL_Keycode k) {
        SDL_Event e{};
        e.type = SDL_KEYDOWN;
        e.key.state = SDL_PRESSED;
        e.key.keysym.sym = k;
        SDL_PushEvent(&e);
    };
    text("Ad");
    text("a\xC3\xAB"); // "aë"
    // The ë is two bytes in UTF-8, and one backspace has to remove both: "Ad" and "aë" make
    // "Adaë", which becomes "Ada". Removing a single byte would leave a broken character.
    key(SDLK_BACKSPACE);
    d->run();
    EXPECT_EQ(field->text(), "Ada");
    key(SDLK_RETURN);
    d->run();
    EXPECT_EQ(ended, "Ada");
    EXPECT_FALSE(field->isFocused());
    // Return has already taken the focus away; the on-screen keyboard state is checked after one
    // more frame, which gives the window time to follow.
    d->run();
    EXPECT_FALSE(SDL_IsTextInputActive());
}

// F11 fills the screen and gives the window back; the canvas follows the new size.
TEST_F(DesktopWindow, F11TogglesFullscreen) {
    DesktopOptions o;
    o.frames = 3;
    auto d = open(o);
    ASSERT_TRUE(engine.startScene("Gallery"));
    auto f11 = [] {
        SDL_Event e{};
        e.type = SDL_KEYDOWN;
        e.key.state = SDL_PRESSED;
        e.key.keysym.sym = SDLK_F11;
        SDL_PushEvent(&e);
    };
    SDL_Rect screen{};
    // Asked after the window is open, because SDL knows the displays only once its video part is
    // started. The window is expected to fill display 0.
    ASSERT_EQ(SDL_GetDisplayBounds(0, &screen), 0);
    f11();
    d->run();
    EXPECT_EQ(engine.screen().width, screen.w);
    EXPECT_EQ(engine.screen().height, screen.h);
    f11();
    d->run();
    EXPECT_EQ(engine.screen().width, 540);
    EXPECT_EQ(engine.screen().height, 960);
}

// The window wears the title and icon the program gives it and has none of its own; an icon the
// catalog does not hold is named in the log.
TEST_F(DesktopWindow, TheWindowWearsTheTitleAndIconItIsGiven) {
    // SDL numbers windows from 1 upwards, so trying the ids in turn finds the first live one
    // without the Desktop having to hand it out. The cast gives both returns the same type, which
    // the lambda's deduced result needs.
    auto window = [] {
        for (Uint32 id = 1; id < 1000; ++id)
            if (SDL_Window* w = SDL_GetWindowFromID(id)) return w;
        return static_cast<SDL_Window*>(nullptr);
    };
    {
        // The inner scope closes this window before the next one opens; otherwise window() could
        // find the old one and read its title.
        DesktopOptions o;
        o.title = "A title";
        o.icon = "coin";
        // Capturing starts before the window opens, since the icon is looked up while opening.
        LogCapture log;
        auto d = open(o);
        ASSERT_NE(window(), nullptr);
        EXPECT_STREQ(SDL_GetWindowTitle(window()), "A title");
        EXPECT_FALSE(log.contains("icon"));
    }
    LogCapture log;
    DesktopOptions o;
    o.icon = "no_such_picture";
    auto d = open(o);
    ASSERT_NE(window(), nullptr);
    EXPECT_STREQ(SDL_GetWindowTitle(window()), "");
    EXPECT_TRUE(log.contains("no picture is named \"no_such_picture\" for the window's icon"));
}

// Frames run from elsewhere (a script) are shown one a call at the display's pace; closing the
// window ends them.
TEST_F(DesktopWindow, FramesShownFromOutsideArePacedAndEndWhenTheWindowCloses) {
    ASSERT_TRUE(engine.startScene("Gallery"));
    auto d = open();
    const Uint64 start = SDL_GetPerformanceCounter();
    for (int i = 0; i < 30; ++i) {
        engine.frame(1.0 / 60);
        ASSERT_TRUE(d->show());
    }
    const double took = static_cast<double>(SDL_GetPerformanceCounter() - start) /
                        static_cast<double>(SDL_GetPerformanceFrequency());
    EXPECT_EQ(d->framesPresented(), 30u);
    // Thirty frames at 60 a second take 0.5 s; the lower bound leaves slack, while frames shown
    // without waiting would normally fall far below it.
    EXPECT_GT(took, 0.3) << "held to the display's pace";
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    SDL_PushEvent(&quit);
    EXPECT_FALSE(d->show());
}

// --script with --window plays in the window, in real time, and ends with the script's result.
TEST_F(DesktopWindow, AScriptWithAWindowPlaysInTheWindow) {
    // The fixture serves here only to skip the test without a display; runApp is given its own
    // data folder and scene.
    TempDir dir;
    const auto script = dir / "window.pps";
    // The temporary stream closes at the end of the statement, so the script is complete on disk
    // before runApp reads it.
    std::ofstream(script) << "expect scene Gallery\nwait 1\ntap Options\nexpect shown Panel false\n";
    const auto start = std::chrono::steady_clock::now();
    EXPECT_EQ(runApp({"--window", "270x480", "--data-dir", (dir / "data").string(), "--scene", "Gallery",
                      "--script", script.string(), "--screenshot", (dir / "end.png").string()}),
              0);
    EXPECT_GE(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count(), 1.0)
        << "a headless run takes a blink; in the window the wait is a second";
    EXPECT_EQ(readPicture(dir / "end.png").width, 270);
}

TEST_F(DesktopWindow, APictureCutShortStopsTheStartNamingIt) {
    TempDir dir;
    std::filesystem::create_directories(dir / "art");
    // The check covers fonts as well, so real ones are copied in and the picture is left as the
    // only thing that can fail.
    std::filesystem::copy(assetsDir() / "fonts", dir / "fonts");
    // The head of a real PNG (so the quick check passes), cut short.
    std::ifstream in(assetsDir() / "art/coin.png", std::ios::binary);
    std::string head(200, '\0');
    in.read(head.data(), 200);
    std::ofstream(dir / "art/coin.png", std::ios::binary) << head;
    std::ofstream(dir / "catalog.txt")
        << "picture coin art/coin.png 128 128\n"
        << "font bold fonts/ComicNeue-Bold.otf\nfont regular fonts/ComicNeue-Regular.otf\n";
    // Loading stays outside the try: the catalog text itself is well formed, and the error has to
    // come from verify().
    AssetCatalog broken = AssetCatalog::load(dir.path());
    try {
        broken.verify();
        FAIL() << "a picture cut short passed the check at start";
    } catch (const AssetError& e) {
        EXPECT_NE(std::string(e.what()).find((dir / "art/coin.png").string()), std::string::npos) << e.what();
    }
}

// Without any display the program says so, says how to run headless, and fails.
TEST(NoDisplay, TheProgramSaysSoAndHowToRunHeadless) {
    // Copied into strings because the pointers from getenv may not survive unsetenv. Both
    // variables are put back after the run so that later tests in this process still find the
    // display; an empty one stays unset.
    std::string display = std::getenv("DISPLAY") ? std::getenv("DISPLAY") : "";
    std::string wayland = std::getenv("WAYLAND_DISPLAY") ? std::getenv("WAYLAND_DISPLAY") : "";
    ::unsetenv("DISPLAY");
    ::unsetenv("WAYLAND_DISPLAY");
    TempDir dir;
    ::testing::internal::CaptureStderr();
    int code = runApp({"--frames", "1", "--data-dir", dir.path().string()});
    std::string err = ::testing::internal::GetCapturedStderr();
    if (!display.empty()) ::setenv("DISPLAY", display.c_str(), 1);
    if (!wayland.empty()) ::setenv("WAYLAND_DISPLAY", wayland.c_str(), 1);
    EXPECT_EQ(code, 1);
    EXPECT_NE(err.find("no display was found"), std::string::npos) << err;
    EXPECT_NE(err.find("--headless"), std::string::npos) << err;
}

} // namespace
} // namespace pp::test
