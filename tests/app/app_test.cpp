/*
 * Tests drive the game without a window or a player: a short text script runs against a scene, and
 * the outcome is compared with the line and reason expected. Most script tests are tables of cases
 * in which a case gets its own Harness, so a sound, a held finger or a click count left by one
 * cannot reach the next. The bench scenes are built in code, and the scripts depend on their
 * names, positions and sizes, so moving an object can change what a touch reaches. Tests of the
 * command line go through runApp and compare exit codes, stderr and the files left in a temporary
 * folder. Where a test must look at the engine after the script, it keeps the Harness itself.
 */
#include "app/app.h"
#include "app/options.h"
#include "app/script_runner.h"
#include "content/scenes.h"
#include "platform/ad_network.h"
#include "platform/audio_source.h"
#include "platform/data_dir_lock.h"
#include "platform/headless/harness.h"
#include "platform/image.h"
#include "platform/input_field.h"
#include "platform/log.h"
#include "platform/paint_surface.h"
#include "platform/prefs.h"
#include "platform/sqlite_prefs.h"
#include "platform/touch_painter.h"
#include "platform/ui_builder.h"
#include "shop/order_values.h"
#include "support/class_refs.h"
#include "support/file_size_cap.h"
#include "support/temp_folder.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <sstream>
#include <sys/stat.h>

namespace pp {
namespace {

// The Harness lives just for this call, so the ScriptResult is what remains of the run. A test
// that wants to ask the scene something afterwards has to build its own Harness. With no prefs
// given, `expect pref` fails for want of a store.
ScriptResult runIn(const Harness::Registrar& scenes, const std::string& scene, const std::string& script,
                   const PrefReader& prefs = {}) {
    Harness h(scenes);
    h.load(scene);
    std::istringstream in(script);
    // The name given here comes back at the front of failure messages, as in "t.pps:4: ".
    // expectOutcome compares against that same text, so the two must change together.
    return runScript(h, in, "t.pps", prefs);
}

// Plays on the game's own scenes, starting at Gallery, where runIn takes whatever scenes a test
// registers.
ScriptResult run(const std::string& script, const PrefReader& prefs = {}) {
    return runIn(registerScenes, "Gallery", script, prefs);
}

// A bench for the held finger and the control expectations: Go plays a one-second beep on
// Speaker; three texts named Water under Spots (a Soap among them) and a fourth on the canvas say
// which they are. Count shows its clicks and the frames they came in. Hush plays the beep muted. Say logs a
// warning of two lines; Bar is filled a quarter. Covered, a wide button, also beeps; the Cover image lies
// over its middle.
void registerBench(SceneManager& scenes) {
    // This body runs again whenever the scene is built, and what it creates starts afresh. The
    // restart test relies on that: Count shows "0/0" again after the game is reopened.
    scenes.registerScene("Bench", [](Scene& scene) {
        Ui ui(scene);
        Node canvas = ui.canvas("Canvas");
        auto* speaker = scene.create("Speaker")->add<AudioSource>();
        // The clip has a name and a length. Scripts find the sound by either route: `expect
        // playing Speaker` asks the object, `expect sound beep` asks by clip name. One second is
        // why a script waits 1.1 to hear silence again.
        speaker->clip = {"beep", 1.0};
        canvas.button("Go").at(0, 400).size(200, 100).onClick([speaker] { speaker->play(); });
        // Locked and Hidden are two ways for a button to refuse a press: this one is shown but not
        // interactable, the next keeps its interactable state but is not shown. `expect enabled`
        // gives false for both.
        canvas.button("Locked").at(0, 0).size(200, 100).get<Button>()->setInteractable(false);
        canvas.button("Hidden").at(0, -200).size(200, 100).hidden();
        canvas.image("Plain").at(0, -400).size(200, 100);
        // Covered spans x from -200 to 200 and Cover x from -100 to 100 at the same height. A
        // touch at the centre therefore lands on Cover, while one at offset 150,0 finds the free
        // part of the button.
        canvas.button("Covered").at(0, 700).size(400, 100).onClick([speaker] { speaker->play(); });
        canvas.image("Cover").at(0, 700).size(200, 100);
        // A quarter is exact in binary, so a failed `expect fill` can print plain 0.25 in its
        // message.
        canvas.image("Bar").at(0, -800).size(200, 20).get<Image>()->fillAmount = 0.25f;
        // Muting comes before playing, so the beep is silent from its start yet still counts as
        // playing. The speaker is shared with Go and Covered and stays muted afterwards, which
        // matters to a script that taps Hush first and another button later.
        canvas.button("Hush").at(-300, 400).size(100, 100).onClick([speaker] {
            speaker->setMuted(true);
            speaker->play();
        });
        Node count = canvas.button("Count").at(300, -200).size(100, 100);
        // Held outside the handler, which the Button copies for each click.
        struct Tally {
            int clicks = 0, frames = 0;
            std::uint64_t last = 0;
        };
        // The handler holds a shared pointer, so copies of the handler go on counting in the same
        // Tally. It is created inside the scene builder, which ties the count to one build of the
        // scene.
        auto tally = std::make_shared<Tally>();
        count.onClick([&scene, label = count.text("Label", "0/0").get<Text>(), tally] {
            const std::uint64_t frame = scene.engine().time().frameCount;
            // Adds one when the click falls in a frame not yet counted. The test for zero clicks
            // covers a first click in frame 0, which would otherwise equal the starting value of
            // last. Two clicks in frame 10 give "2/1": the first adds a frame and sets last to 10,
            // the second finds them equal. Clicks in frames 10 and 12 give "2/2".
            tally->frames += tally->clicks == 0 || frame != tally->last;
            tally->last = frame;
            // The click count goes up here, after the line above has used its old value to
            // recognise the first click. Raising it earlier would lose that case.
            label->text = std::to_string(++tally->clicks) + "/" + std::to_string(tally->frames);
        });
        // One log entry holds both lines. A script writes the break as \n inside quotes, and
        // `expect log` can then match text that runs across it.
        canvas.button("Say").at(300, 400).size(100, 100).onClick(
            [] { Log::warning("the bench says\nhello"); });
        Node spots = canvas.child("Spots");
        // The order of creation sets the index. Under Spots, Water[0] to Water[2] are first,
        // second and third, and Soap between them takes no number. Over the whole scene the one on
        // the canvas follows as Water[3].
        spots.text("Water", "first");
        spots.text("Soap", "soap");
        spots.text("Water", "second");
        spots.text("Water", "third");
        canvas.text("Water", "fourth");
        Node field = canvas.image("Field").at(0, -600).size(400, 100);
        // The limit of five cuts what a script types. The text Mia "M" has seven characters, so
        // the field keeps the first five: the name, the space and the opening quote.
        auto* input = field.add<InputField>();
        input->textComponent = field.text("Typed", "old").get<Text>();
        input->characterLimit = 5;
        // A wall that paint lands on wherever the finger presses.
        canvas.image("Wall").at(-350, -200).size(200, 100).add<PaintSurface>();
        // A stamp of radius 40 covers about 3.14 x 40 x 40 = 5027 of the wall's 200 x 100 = 20000
        // square units, or 0.25. The scripts accept 0.15 to 0.35, which leaves room for how the
        // edge of the circle is counted.
        scene.create("Brush")->add<TouchPainter>()->brush.radius = 40;
    });
}

// The exit code tells a caller what happened: 0 for a run that ended well, 1 for a script that
// failed while playing, 2 for a run that could not begin because its script could not be read. The
// runs share one data folder in turn, so each has to let go of it before the next can start.
TEST(App, HeadlessRunsAndScriptsExitWithTheirResult) {
    test::TempFolder folder("pp-app");
    std::string dir = folder.path.string();
    EXPECT_EQ(runApp({"--headless", "--seconds", "1", "--data-dir", dir}), 0);
    EXPECT_EQ(runApp({"--headless", "--data-dir", dir, "--scene", "Gallery", "--script",
                      PP_TEST_DATA "/gallery_ok.pps"}),
              0);
    EXPECT_EQ(runApp({"--headless", "--data-dir", dir, "--scene", "Gallery", "--script",
                      PP_TEST_DATA "/fails_at_line_4.pps"}),
              1);
    EXPECT_EQ(runApp({"--headless", "--data-dir", dir, "--script", "/no/such/script.pps"}), 2);
    EXPECT_EQ(runApp({"--help"}), 0);
}

// A script run given no --data-dir must leave the player's own saved data alone.
TEST(App, AScriptWithoutADataFolderPlaysOnAStoreOfItsOwn) {
    test::TempFolder home("pp-home");
    const char* was = std::getenv("XDG_DATA_HOME");
    // The value is copied before setenv is called, because changing the environment may invalidate
    // the pointer that getenv returned. After that, was serves just to tell an unset variable from
    // an empty one.
    const std::string saved = was ? was : "";
    // Points the usual place for saved data at an empty folder, so that a stray write would show
    // up there and the tester's real data stays untouched.
    setenv("XDG_DATA_HOME", home.path.c_str(), 1);
    EXPECT_EQ(runApp({"--headless", "--scene", "Gallery", "--script", PP_TEST_DATA "/gallery_ok.pps"}), 0);
    // The environment belongs to the whole test process, so it is put back before the check. A
    // variable that was unset is removed again, not set to an empty string.
    if (was)
        setenv("XDG_DATA_HOME", saved.c_str(), 1);
    else
        unsetenv("XDG_DATA_HOME");
    // The folder must be quite empty, so even creating a subfolder for the saves would fail the
    // test.
    EXPECT_TRUE(std::filesystem::is_empty(home.path));
}

// A scene the game does not have is said once, with the names there are, before anything opens:
// in a window or not, with a script or not.
TEST(App, AnUnknownSceneIsSaidOnceWithTheScenesThereAre) {
    // The three runs share this folder, so a store left behind by one of them would also fail the
    // check in those that follow.
    test::TempFolder folder("pp-app");
    const std::string dir = folder.path.string();
    for (const std::vector<std::string>& args :
         {std::vector<std::string>{"--headless", "--scene", "Nope", "--data-dir", dir},
          std::vector<std::string>{"--scene", "Nope", "--data-dir", dir},
          std::vector<std::string>{"--scene", "Nope", "--data-dir", dir, "--script",
                                   PP_TEST_DATA "/gallery_ok.pps"}}) {
        ::testing::internal::CaptureStderr();
        // An unknown scene gives 2, the code for a run that could not begin, and so stays apart
        // from a script that failed with 1. The output is captured around this call alone and
        // fetched before any check, so that gtest's own messages are not swallowed.
        EXPECT_EQ(runApp(args), 2);
        const std::string err = ::testing::internal::GetCapturedStderr();
        // This text stops after the third scene name, which pins the start of the list and its
        // order. Gallery is looked for separately, so scenes can be added between without changing
        // this line.
        const std::string said = "no scene is named \"Nope\"; the scenes are Splash, MainMenu, Loading, ";
        EXPECT_NE(err.find(said), std::string::npos) << err;
        // The first and last places where the text is found are the same exactly when it occurs
        // once. They would also agree if it were absent, which is why the check above has to come
        // along with this one.
        EXPECT_EQ(err.find(said), err.rfind(said)) << "said once: " << err;
        EXPECT_NE(err.find("Gallery, "), std::string::npos) << err;
        EXPECT_FALSE(std::filesystem::exists(folder.path / "prefs.sqlite3")) << "nothing was opened";
    }
}

// A script that fails still leaves its --screenshot: the frame it failed on.
TEST(App, AFailingScriptStillWritesItsScreenshot) {
    test::TempFolder folder("pp-app");
    const auto shot = folder.path / "failed.png";
    // The script has its saves in a subfolder and the picture goes beside it. The exit code must
    // still be 1: writing the picture does not turn the failure into a success.
    EXPECT_EQ(runApp({"--headless", "--data-dir", (folder.path / "data").string(), "--scene", "Gallery",
                      "--script", PP_TEST_DATA "/fails_at_line_4.pps", "--screenshot", shot.string()}),
              1);
    // Stops the test here when the picture is missing, because file_size throws for a file that
    // does not exist.
    ASSERT_TRUE(std::filesystem::exists(shot));
    // A low floor that rules out an empty or cut-off file without tying the test to what the scene
    // looks like.
    EXPECT_GT(std::filesystem::file_size(shot), 1000u);
}

// One run can picture each step of a flow.
TEST(App, AScriptTakesScreenshotsAlongTheWay) {
    test::TempFolder folder("pp-app");
    const auto script = folder.path / "shots.pps";
    // The stream is a temporary that closes at the end of this statement, so the script is
    // complete on disk before runApp reads it. The last screenshot goes to a folder that does not
    // exist, which makes the run fail after two pictures have been written.
    std::ofstream(script) << "screenshot " << (folder.path / "a.png").string() << "\ntap Options\nscreenshot "
                          << (folder.path / "b.png").string() << "\nscreenshot /no/such/folder/c.png\n";
    EXPECT_EQ(runApp({"--headless", "--data-dir", (folder.path / "data").string(), "--scene", "Gallery",
                      "--script", script.string()}),
              1); // the third cannot be written
    for (const char* shot : {"a.png", "b.png"})
        EXPECT_GT(std::filesystem::file_size(folder.path / shot), 1000u) << shot;
}

TEST(App, BadOptionsAreNamed) {
    // A local type for command lines, apart from the Case that the script tests use. The text in
    // mentions is a fragment the error must contain, mostly the rejected value in quotes.
    struct Case {
        std::vector<std::string> args;
        const char* mentions;
    };
    // The cases cover text that is no number, numbers out of range, a missing or empty value, an
    // unknown option and an unknown renderer. 2147483648 is one more than the largest 32-bit
    // signed integer, and nan needs its own case because ordinary comparisons with it come out
    // false, so a range check written as two refusals would let it through.
    for (const Case& c : {Case{{"--frames", "ten"}, "\"ten\""}, Case{{"--window", "100"}, "\"100\""},
                          Case{{"--seconds"}, "needs a value"}, Case{{"--wat"}, "\"--wat\""},
                          Case{{"--seconds", "-1"}, "\"-1\""}, Case{{"--sprites", "0"}, "\"0\""},
                          Case{{"--renderer", "vulkan"}, "\"vulkan\""},
                          Case{{"--texture-budget", "0"}, "MB from 1 to 4096, not \"0\""},
                          // Numbers that would wrap round to a run of nothing, and sizes past memory.
                          Case{{"--seconds", "1e9"}, "seconds from 0 to 1000000, not \"1e9\""},
                          Case{{"--seconds", "nan"}, "\"nan\""},
                          Case{{"--frames", "2147483648"}, "frames from 0 to 2147483647, not \"2147483648\""},
                          Case{{"--window", "16384x16384"}, "to 8192x8192, not \"16384x16384\""},
                          // An empty folder would quietly be the player's own saved game.
                          Case{{"--data-dir", ""}, "--data-dir needs a value"},
                          Case{{"--script", ""}, "--script needs a value"},
                          Case{{"--now", "2026-03-01 09:00"}, "\"2026-03-01 09:00\""}}) {
        std::string error;
        // A refusal shows as an empty result, with the reason left in error.
        EXPECT_FALSE(parseOptions(c.args, error));
        EXPECT_NE(error.find(c.mentions), std::string::npos) << error;
    }
    std::string error;
    auto o = parseOptions({"--headless", "--frames", "3", "--seed", "42", "--window", "540x960"}, error);
    // Has to be an ASSERT: going on with an empty optional would make the dereferences below
    // undefined.
    ASSERT_TRUE(o);
    // The frame count and the seed are optionals inside the options, so leaving them out can be
    // told from giving zero. The window width is a plain number.
    EXPECT_EQ(*o->frames, 3);
    EXPECT_EQ(*o->seed, 42u);
    EXPECT_EQ(o->windowWidth, 540);
    o = parseOptions(
        {"--scene", "Stress", "--sprites", "2000", "--turning", "--frame-stats", "--renderer", "gpu"}, error);
    ASSERT_TRUE(o);
    EXPECT_EQ(o->sprites, 2000);
    EXPECT_TRUE(o->turning && o->frameStats);
    EXPECT_EQ(o->renderer, Options::Renderer::Gpu);
    // No budget was given in this command line, so 48 is the default. The next parse shows that a
    // given value replaces it.
    EXPECT_EQ(o->textureBudgetMb, 48);
    o = parseOptions({"--texture-budget", "16"}, error);
    ASSERT_TRUE(o) << error;
    EXPECT_EQ(o->textureBudgetMb, 16);
    // The upper limits themselves are allowed. Together with the refused 2147483648 and
    // 16384x16384 above, this fixes which side of the edge each of those limits belongs to.
    o = parseOptions({"--frames", "2147483647", "--seconds", "1000000", "--window", "8192x8192"}, error);
    ASSERT_TRUE(o) << error;
    EXPECT_EQ(*o->frames, 2147483647);
    o = parseOptions({"--now", "2026-03-01T09:00:00Z"}, error);
    ASSERT_TRUE(o);
    // The trailing Z makes the time UTC, so the result does not depend on the machine's time zone.
    // It is 20513 days of 86400 seconds since the start of 1970, plus 9 hours of 3600. The same
    // date with a space and no Z is among the refused cases.
    EXPECT_EQ(o->now, Moment{1772355600});
}

// Only one copy of the game plays on a data folder: each would overwrite the other's saves.
TEST(App, ASecondCopyOnTheSameDataFolderIsRefused) {
    test::TempFolder folder;
    const std::string dir = folder.path.string();
    {
        // Holding the lock in the test stands in for a running copy, so the lock has to refuse a
        // second holder even within one process. It is released at the closing brace.
        DataDirLock running(folder.path);
        ::testing::internal::CaptureStderr();
        // The refusal gives 1, not the 2 of a bad command line.
        EXPECT_EQ(runApp({"--headless", "--seconds", "0.1", "--data-dir", dir}), 1);
        const std::string err = ::testing::internal::GetCapturedStderr();
        EXPECT_NE(err.find("already running with the saved data in " + dir), std::string::npos) << err;
        // The lock has to be taken before the store is opened: a refused copy must not even create
        // the file.
        EXPECT_FALSE(std::filesystem::exists(folder.path / "prefs.sqlite3")) << "the store was not opened";
    }
    // The same command now succeeds, which shows that the lock held above was the reason for the
    // refusal and that leaving the block freed it.
    EXPECT_EQ(runApp({"--headless", "--seconds", "0.1", "--data-dir", dir}), 0);
}

// A script is a regular file of a few MB at most: a folder, a device or a pipe is refused by name
// before anything runs.
TEST(Script, AScriptMustBeAModestRegularFile) {
    test::TempFolder folder;
    const auto fifo = folder.path / "pipe.pps", big = folder.path / "big.pps",
               good = folder.path / "good.pps";
    // Opening a pipe for reading waits until someone writes to it, and nobody does here. The kind
    // of file has to be found out before a plain open, or this test would hang.
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    // One byte over the limit, so the case sits right at the edge. The filler is a comment sign,
    // which leaves the size as the reason to refuse it.
    std::ofstream(big) << std::string(maxScriptBytes + 1, '#');
    std::ofstream(good) << "wait 0.1\n";
    struct FileCase {
        std::string file;
        const char* mentions;
    };
    // /dev/zero has no end, so a reader that looked at the amount read and not at the kind of file
    // would have to stop itself. The missing file shows that the system's own reason is passed on.
    for (const FileCase& c :
         {FileCase{folder.path.string(), "is a folder, not a file"},
          FileCase{"/dev/zero", "is not a regular file"}, FileCase{fifo.string(), "is not a regular file"},
          FileCase{big.string(), "is larger than 4 MB"},
          FileCase{"/no/such/script.pps", "cannot be read (No such file or directory)"}}) {
        std::string text, error;
        EXPECT_FALSE(readScriptFile(c.file, text, error)) << c.file;
        // The message has the path in quotes directly followed by the reason, so a user sees which
        // file is meant.
        EXPECT_NE(error.find("\"" + c.file + "\" " + c.mentions), std::string::npos) << error;
    }
    std::string text, error;
    ASSERT_TRUE(readScriptFile(good.string(), text, error)) << error;
    // The text comes back byte for byte, with its final newline.
    EXPECT_EQ(text, "wait 0.1\n");

    ::testing::internal::CaptureStderr();
    // The same folder is a valid data folder and an invalid script. The exit code 2 can thus come
    // from the script path alone.
    EXPECT_EQ(runApp({"--headless", "--data-dir", folder.path.string(), "--script", folder.path.string()}),
              2);
    const std::string err = ::testing::internal::GetCapturedStderr();
    EXPECT_NE(err.find("is a folder"), std::string::npos) << err;
}

// A script and how it ends: line 0 when it passes, else the failing line and its reason.
struct Case {
    // Not owned: the text must live as long as the case. String literals do, and the one script
    // built at run time is kept in a static.
    const char* script;
    int line;
    // A fragment looked for in the message. An empty one is found in any text, so passing cases
    // leave it empty.
    const char* reason;
};

// Checks the flag, the line and the reason separately, so one wrong message does not hide another.
// The script is printed with a mismatch, since a table runs many of them through this same code.
void expectOutcome(const ScriptResult& r, const Case& c) {
    EXPECT_EQ(r.ok, c.line == 0) << c.script << r.message;
    EXPECT_EQ(r.line, c.line) << c.script;
    EXPECT_NE(r.message.find(c.reason), std::string::npos) << r.message;
    if (c.line) {
        // Searching backwards from position 0 can match at the very start alone. For a failure on
        // the fourth line the message must begin with "t.pps:4: ", and a prefix further along does
        // not count.
        EXPECT_EQ(r.message.rfind("t.pps:" + std::to_string(c.line) + ": ", 0), 0u) << r.message;
    }
}

TEST(Script, FailuresNameTheirLineAndReason) {
    // The comment sign and space put this line two bytes over the limit. As a comment it would
    // otherwise do nothing, so the length is what gets it refused.
    static const std::string longLine = "# " + std::string(maxScriptLineBytes, 'x') + "\n";
    // Blank lines and comments count as lines: in the first case the comment is 1, the blank is 2,
    // the passing check is 3 and the failing one is 4. A bare name shared by several objects is
    // refused, not settled by taking the first.
    for (const Case& c : {
             Case{"# fine\n\nexpect scene Gallery\nexpect scene MainMenu\n", 4,
                  "expected scene \"MainMenu\""},
             Case{"tap Nothing\n", 1, "no object is named \"Nothing\""},
             Case{"tap Canvas/Nothing\n", 1, "no object at path"},
             Case{"tap Title\n", 1, "objects are named \"Title\""},
             Case{"jump Play\n", 1, "unknown command \"jump\""},
             Case{"wait soon\n", 1, "\"soon\""},
             Case{"expect text ProgressLabel \"Sewing\n", 1, "not closed"},
             Case{"expect shown Panel maybe\n", 1, "true or false"},
             Case{"expect pref CoinCounter 0\n", 1, "no saved-settings store"},
             // Waits beyond the limit, or no length at all, are refused, never wrapped to nothing.
             Case{"wait 1e9\n", 1, "wait needs a number of seconds from 0 to 1000000, not \"1e9\""},
             Case{"wait nan\n", 1, "not \"nan\""},
             Case{"wait -1\n", 1, "not \"-1\""},
             Case{"# fine\nhold Play 1e300\n", 2, "hold needs a number of seconds from 0 to 1000000"},
             Case{longLine.c_str(), 1, "the line is longer than 64 KB"},
         }) {
        expectOutcome(run(c.script), c);
    }
}

TEST(Script, SetOrderWritesTheCustomersFiveValuesOrSaysWhichIsWrong) {
    // Declared first and so destroyed last, after the Harness below whose scene holds the order
    // object.
    test::FreshClassRefs refs;
    auto scenes = [](SceneManager& s) {
        // Shop holds nothing but the order object, and Empty lacks even that, which gives the case
        // where there is nothing to write to.
        s.registerScene("Shop", [](Scene& scene) { scene.create("Order")->add<Order_Values>(); });
        s.registerScene("Empty", [](Scene&) {});
    };
    // The values come in the order POUCH, BG, STICKER, DIAMOND, KEYCHAIN, each with its own range
    // from 0. In the passing case 34, 13 and 6 sit at the top of theirs, and 35 for BG is the
    // first value too many. The refusal names the value that is wrong.
    for (const Case& c : {
             Case{"set order 2 34 13 6 5\n", 0, ""},
             Case{"set order 2 35 0 0 0\n", 1, "set order needs BG from 0 to 34, not \"35\""},
             Case{"set order -1 0 0 0 0\n", 1, "POUCH from 0 to 5"},
             Case{"set order 1 2 x 0 0\n", 1, "STICKER from 0 to 13, not \"x\""},
             Case{"set order 1 2 3 7 0\n", 1, "DIAMOND from 0 to 6"},
             Case{"set order 1 2 3 4 2.5\n", 1, "KEYCHAIN"},
             Case{"set order 1 2 3\n", 1, "usage: set order POUCH BG STICKER DIAMOND KEYCHAIN"},
             Case{"set colour 1 2 3 4 5\n", 1, "unknown setting \"colour\""},
         }) {
        expectOutcome(runIn(scenes, "Shop", c.script), c);
    }
    expectOutcome(runIn(scenes, "Empty", "set order 0 0 0 0 0\n"), Case{"", 1, "no order object exists"});

    // Its own Harness, because the order object has to be alive when its fields are read after the
    // script.
    Harness h(scenes);
    h.load("Shop");
    // The second line has four good values and a last one out of range. Writing them as they are
    // read would leave 1, 2, 3, 4 behind, so the five must be checked before the first is stored.
    std::istringstream in("set order 2 34 13 6 5\nset order 1 2 3 4 9\n");
    ASSERT_FALSE(runScript(h, in, "t.pps", {}).ok);
    // Read after the script is known to have failed, when the scene is still loaded and the object
    // behind this pointer exists.
    const Order_Values& order = *Order_Values::instance;
    EXPECT_EQ(
        std::vector<int>({order._pouch, order._pouch_bg, order._sticker, order._diamond, order._keychain}),
        std::vector<int>({2, 34, 13, 6, 5}))
        << "written whole, and a refused line writes nothing";
}

TEST(Script, HeldFingerIndexedPathsAndControlExpectations) {
    // The wait of 1.1 lets the first beep finish, or the silence after the slide would prove
    // nothing. Go reaches 100 to the right of its centre, so a move to 300 ends well off it and
    // the lift makes no click. `move Go 4` has no offset, just four steps: the finger stays on the
    // button and the lift clicks.
    const char* passes = "expect text Canvas/Spots/Water[0] \"first\"\n"
                         "expect text Canvas/Spots/Water[1] \"second\"\n"
                         "expect text Water[3] \"fourth\"\n"
                         "expect enabled Go true\nexpect enabled Locked false\nexpect enabled Hidden false\n"
                         "expect playing Speaker false\ntap Go\nexpect playing Speaker true\n"
                         "wait 1.1\nexpect playing Speaker false\n"
                         "# slid off the button before the lift: no click\n"
                         "press Go\nwait 0.3\nmove Go 300,0 6\nrelease\nexpect playing Speaker false\n"
                         "press Go\nmove Go 4\nrelease\nexpect playing Speaker true\n";
    // Indices start at 0, so Water[3] fails among the three children of Spots, though it exists in
    // the scene as a whole. A press still held at the end is reported on the last line, even when
    // that is a comment. The count in `expect voices` is an upper limit with one as the lower:
    // asking for 2 accepts one voice or two, but not silence.
    for (const Case& c : {
             Case{passes, 0, ""},
             Case{"tap Canvas/Spots/Water[3]\n", 1,
                  "no \"Water[3]\": Canvas/Spots has 3 children named \"Water\""},
             Case{"tap Water[4]\n", 1, "no \"Water[4]\": the scene has 4 objects named \"Water\""},
             Case{"tap Canvas[1]/Go\n", 1, "no \"Canvas[1]\": the scene has 1 root named \"Canvas\""},
             Case{"tap Canvas/Spots/Water[x]\n", 1, "\"Water[x]\" is not NAME or NAME[INDEX]"},
             Case{"tap Canvas/Spots/Water[1\n", 1, "\"Water[1\" is not NAME or NAME[INDEX]"},
             Case{"press Go\ntap Go\n", 2, "the finger is down (pressed on Go); release it first"},
             Case{"press Go\npress Locked\n", 2, "the finger is down (pressed on Go)"},
             Case{"press Go\nwait 0.5\n# still down\n", 3, "the script ends with the finger down"},
             Case{"release\n", 1, "the finger is not down"},
             Case{"move Go 10,10\n", 1, "the finger is not down"},
             Case{"press Go\nmove Go 40;-20\n", 2, "an offset DX,DY or a number of steps, not \"40;-20\""},
             Case{"press Go\nmove Go 1,x\n", 2, "an offset DX,DY in reference pixels, not \"1,x\""},
             Case{"press Go\nmove Go 1,2 0\n", 2, "a whole number of steps from 1, not \"0\""},
             Case{"move Go 1,2 3 4\n", 1, "usage: move PATH [DX,DY] [STEPS]"},
             Case{"press Go\nfollow Go 0.2\nrelease\nexpect playing Speaker true\n", 0, ""},
             Case{"follow Go 1\n", 1, "the finger is not down"},
             Case{"press Go\nfollow Go soon\n", 2,
                  "follow needs a number of seconds from 0 to 1000000, not \"soon\""},
             Case{"press Go\nfollow Nowhere 1\n", 2, "no object"},
             Case{"expect enabled Plain true\n", 1, "Plain has no Button"},
             Case{"expect enabled Locked true\n", 1,
                  "expected Locked to be enabled, but its Button is not interactable"},
             Case{"expect enabled Go false\n", 1, "expected Go to be disabled, but its Button takes presses"},
             Case{"expect playing Go true\n", 1, "Go has no AudioSource"},
             Case{"expect playing Speaker true\n", 1, "expected Speaker to be playing, but it is silent"},
             Case{"tap Go\nexpect voices beep 1\n", 0, ""},
             Case{"expect voices beep 2\n", 1, "expected beep to sound on 1 to 2 voices, but it sounds on 0"},
             Case{"expect voices beep many\n", 1, "expect voices needs a count of at least 1, not \"many\""},
             Case{"type Field \"Mia \\\"M\\\"\"\nexpect text Field \"Mia \\\"\"\n", 0, ""},
             Case{"type Go \"x\"\n", 1, "Go has no InputField"},
             Case{"type Hidden \"x\"\n", 1, "Hidden has no InputField"},
             Case{"type Field\n", 1, "usage: type PATH \"TEXT\""},
             Case{"press Go\ntype Field \"x\"\n", 2, "the finger is down"},
             // One stamp of radius 40 on the 200 x 100 wall: about a quarter of it.
             Case{"expect painted Wall 0 0\npress Wall\nwait 0.1\nrelease\nexpect painted Wall 0.15 0.35\n",
                  0, ""},
             Case{"press Wall\nwait 0.1\nrelease\nexpect painted Wall 0.5 1\n", 4,
                  "expected Wall to be painted between 0.5 and 1, but it is 0.2"},
             Case{"expect painted Plain 0 1\n", 1, "Plain has no PaintSurface"},
             Case{"expect painted Wall 0.5 0.2\n", 1, "two fractions with MIN <= MAX, not \"0.5 0.2\""},
             Case{"expect painted Wall 0.5\n", 1, "usage: expect painted PATH MIN MAX"},
             Case{"expect look Plain line_case_0\n", 1,
                  "expected Plain to look like line_case_0, but it draws nothing"},
             Case{"expect look Speaker line_case_0\n", 1, "Speaker has no Image"},
         }) {
        // The fresh bench is needed here: some cases end with the finger down, others with a beep
        // under way or paint on the wall.
        expectOutcome(runIn(registerBench, "Bench", c.script), c);
    }
}

// In sight means the whole object is in the window and no other root's picture (the banner, an
// ad, a break cover) lies over any part of it; the scene's own pictures may.
TEST(Script, ExpectUncoveredNamesWhatHidesAnObject) {
    auto scenes = [](SceneManager& m) {
        m.registerScene("Banner", [](Scene& scene) {
            Ui ui(scene);
            Node canvas = ui.canvas("Canvas");
            // Mine lies right over the middle of Clear, yet Clear passes, because both belong to
            // the same root.
            canvas.image("Clear").at(0, 300).size(300, 100);
            canvas.image("Mine").at(0, 300).size(100, 100); // the scene's own, over Clear
            // Measured from the middle of a window 1920 high, Under runs from -900 to -700. Strip
            // takes the lowest 170, from -960 to -790, so they overlap although part of Under
            // stays free. A partial overlap is enough to fail.
            canvas.image("Under").at(0, -800).size(300, 200);
            // Runs from x 350 to 650 in a window that ends at 540, so its right-hand 110 is
            // outside. No picture covers it, which keeps the window's edge as the one reason to
            // refuse it.
            canvas.image("Edge").at(500, 0).size(300, 100);
            canvas.image("Gone").at(0, 0).size(100, 100).hidden();
            // A second canvas is a root of its own, and that makes its pictures count as covering
            // those under Canvas.
            Node overlay = ui.canvas("Overlay", 10);
            // Anchored to both lower corners, the strip spans the window's width, and the 0 in its
            // size adds nothing to that. The pivot at its lower edge makes it grow upwards.
            overlay.image("Strip").anchors({0, 0}, {1, 0}).pivot(0.5f, 0).size(0, 170);
        });
    };
    for (const Case& c : {
             Case{"expect uncovered Clear\n", 0, ""},
             Case{"expect uncovered Under\n", 1,
                  "expected Under to be in sight, but Under is covered by Overlay/Strip"},
             Case{"expect uncovered Edge\n", 1, "Edge reaches off the window"},
             Case{"expect uncovered Gone\n", 1, "expected Gone to be in sight, but it is hidden"},
             Case{"expect uncovered Nowhere\n", 1, "Nowhere"},
             Case{"expect uncovered\n", 1, "usage: expect uncovered PATH"},
         }) {
        expectOutcome(runIn(scenes, "Banner", c.script), c);
    }
}

// A touch is checked before it is sent: one that would land elsewhere presses nothing.
TEST(Script, ATouchThatMissesFailsNamingWhatItReached) {
    // With no offset the touch goes to the centre of Covered, where Cover lies. At 150,0 it is
    // past Cover's edge at 100 but within the button's at 200. At 0,150 it is above the button,
    // which reaches 50 up, and finds nothing. hold, drag and press go through the same check as
    // tap.
    for (const Case& c : {
             Case{"tap Go\nexpect playing Speaker true\n", 0, ""},
             Case{"tap Covered at 150,0\nexpect playing Speaker true\n", 0, ""},
             Case{"tap Hidden\n", 1, "the touch on Hidden reached nothing (Hidden is hidden)"},
             Case{"tap Covered\n", 1, "the touch on Covered reached Canvas/Cover (Covered is covered"},
             Case{"tap Covered at 0,150\n", 1, "the touch on Covered reached nothing"},
             Case{"hold Covered 0.2\n", 1, "the touch on Covered reached Canvas/Cover"},
             Case{"drag Covered Go\n", 1, "the touch on Covered reached Canvas/Cover"},
             Case{"press Covered\n", 1, "the touch on Covered reached Canvas/Cover"},
             Case{"tap Covered at 1;2\n", 1, "an offset DX,DY in reference pixels, not \"1;2\""},
             Case{"tap Covered by 1,2\n", 1, "usage: tap PATH [at DX,DY]"},
             Case{"tap Covered at\n", 1, "usage: tap PATH [at DX,DY]"},
         }) {
        Harness h(registerBench);
        h.load("Bench");
        std::istringstream in(c.script);
        ScriptResult r = runScript(h, in, "t.pps", {});
        expectOutcome(r, c);
        // A refused touch sends nothing.
        if (!r.ok) {
            // Covered and Go both beep when clicked, so silence shows that a refused touch did not
            // get through to them.
            EXPECT_FALSE(h.get<AudioSource>("Speaker")->isPlaying()) << c.script;
        }
    }
}

TEST(Script, ObservationsOfTreeLogAndPictures) {
    // Positions count from the window's lower left corner, while the bench places objects from the
    // middle. Go at 0,400 is thus at 540 + 0 and 960 + 400, or 540,1360. A hidden object still
    // counts as present.
    const char* passes = "expect absent Nothing\nexpect present Hidden\nexpect fill Bar 0.2 0.3\n"
                         "expect position Go 540 1360 1\nexpect sprite Plain \"(no picture)\"\n"
                         "tap Say\nexpect log \"says\\nhello\"\n";
    // `expect muted` needs the sound to be playing: asked of a silent beep it fails, whichever
    // answer was expected. In the repeated `expect log` case the first check uses up the line, so
    // the second finds nothing logged.
    for (const Case& c : {
             Case{passes, 0, ""},
             Case{"expect absent Go\n", 1, "expected Go to be absent, but it is there (Canvas/Go)"},
             Case{"expect present Canvas/Nothing\n", 1,
                  "expected Canvas/Nothing to be present, but no object"},
             Case{"expect fill Bar 0.5 1\n", 1, "expected the fill of Bar between 0.5 and 1, but it is 0.25"},
             Case{"expect fill Bar 1 0\n", 1, "MIN <= MAX"},
             Case{"expect fill Speaker 0 1\n", 1, "Speaker has no Image"},
             Case{"expect position Go 500 1360 10\n", 1,
                  "expected Go at 500,1360 (within 10), but it is at 540,1360"},
             Case{"expect position Go 1 2 -1\n", 1, "TOL >= 0"},
             Case{"expect sprite Plain coin\n", 1,
                  "expected Plain to draw \"coin\", but it draws \"(no picture)\""},
             // Each `expect log` looks only at what came after the one before.
             Case{"tap Say\nexpect log \"hello\"\nexpect log \"hello\"\n", 3,
                  "expected a logged line with \"hello\", but nothing was logged"},
             Case{"tap Say\nexpect log \"goodbye\"\n", 2, "but the last line is \"the bench says\nhello\""},
             Case{"expect colour Go red\n", 1, "unknown expectation \"colour\""},
             Case{"expect sound beep stopped\ntap Go\nexpect sound beep playing\nexpect muted beep false\n",
                  0, ""},
             Case{"tap Go\nexpect sound beep stopped\n", 2,
                  "expected the sound \"beep\" to be stopped, but it is playing"},
             Case{"expect muted beep true\n", 1,
                  "expected the sound \"beep\" muted true, but it is not playing"},
             // A muted effect still plays, at gain 0.
             Case{"tap Hush\nexpect sound beep playing\nexpect muted beep true\n", 0, ""},
             Case{"tap Hush\nexpect muted beep false\n", 2,
                  "expected the sound \"beep\" to be heard, but it is muted"},
             Case{"expect sound beep loud\n", 1, "needs playing or stopped, not \"loud\""},
         }) {
        expectOutcome(runIn(registerBench, "Bench", c.script), c);
    }
    // Pictures by the name they were loaded under.
    for (const Case& c : {
             // The switch starts on and one tap turns it off. The case after this runs in a new
             // game, where it is on again.
             Case{"expect sprite MusicSwitch switch_on\ntap MusicSwitch\nexpect sprite MusicSwitch "
                  "switch_off\n",
                  0, ""},
             Case{"expect sprite MusicSwitch switch_off\n", 1, "but it draws \"switch_on\""},
         }) {
        expectOutcome(run(c.script), c);
    }
}

// Rewarded ads on a button: Load asks for one, Watch shows it; what the network reports is logged.
// Seen shows the saved setting "Seen" as the scene was built.
void registerAdBench(SceneManager& scenes) {
    scenes.registerScene("AdBench", [](Scene& scene) {
        // The network is reached through the engine, and the handlers below keep a reference to
        // it, so it has to outlive the buttons that use it.
        AdNetwork& ads = scene.engine().ads();
        AdEvents& e = ads.rewardedEvents;
        e.loaded = [](const AdInfo&) { Log::info("loaded"); };
        e.loadFailed = [](const std::string&, const AdError& error) {
            Log::info("load failed: " + error.message);
        };
        e.rewardEarned = [](const AdInfo&, const AdReward&) { Log::info("reward earned"); };
        e.closed = [](const AdInfo&) { Log::info("ad closed"); };
        // Started after the rewarded handlers are in place, so that none of those reports can come
        // before there is someone to log it.
        ads.start("key", "user");
        Ui ui(scene);
        Node canvas = ui.canvas("Canvas");
        canvas.button("Load").at(0, 400).size(300, 100).onClick(
            [&ads] { ads.load(AdFormat::Rewarded, "r"); });
        canvas.button("Watch").at(0, 0).size(300, 100).onClick([&ads] { ads.show(AdFormat::Rewarded, "r"); });
        // Reads the setting once, as the scene is built, and does not follow it later. That makes
        // the text a witness of order: it shows 7 if `set pref Seen 7` ran before the build, and
        // still 7 after a later `set pref Seen 8`.
        canvas.text("Seen", std::to_string(scene.engine().prefs().getInt("Seen", 0)));
        // An interstitial on a button: Break loads one and shows it once it is ready.
        ads.interstitialEvents.showFailed = [](const AdInfo&, const AdError& error) {
            Log::info("show failed: " + error.message);
        };
        // The first interstitial is asked for as the scene is built, not by the Break button, so
        // scripts wait a second before the first tap on Break.
        ads.load(AdFormat::Interstitial, "i");
        canvas.button("Break").at(0, -400).size(300, 100).onClick(
            [&ads] { ads.show(AdFormat::Interstitial, "i"); });
        // Closing one interstitial asks for the next. A second tap on Break then has an ad to
        // show, and what the script sees is the effect of the cap and not of an empty slot.
        ads.interstitialEvents.closed = [&ads](const AdInfo&) { ads.load(AdFormat::Interstitial, "i"); };
    });
    scenes.registerScene("Other", [](Scene& scene) { Ui(scene).canvas("Canvas").text("Here", "other"); });
}

TEST(Script, PreparationAndAdsUnderControl) {
    // The reward can be given only with the ad showing, so loading, waiting and Watch must come
    // first. The last check wants no object named Close to be left once the reward has been given.
    const char* watched = "tap Load\nwait 1\nexpect log \"loaded\"\ntap Watch\nads reward\n"
                          "expect log \"reward earned\"\nexpect absent Close\n";
    // The cap cases differ in the pause before the second ad. By default a tap about a second
    // after the first ad is logged as capped and a much later one succeeds. A cap of 0 lets the
    // early one through, and a cap of 5 refuses it but gives way a few seconds later.
    for (const Case& c : {
             // The opening lines come before the first scene is built.
             Case{"set pref Seen 7\nexpect text Seen \"7\"\nset pref Seen 8\nexpect text Seen \"7\"\n", 0,
                  ""},
             Case{"set pref Seen 7\ndelete pref Seen\nexpect text Seen \"0\"\n", 0, ""},
             Case{"ads cap 0\nads nofill\nset pref Seen 7\nexpect text Seen \"7\"\n", 0, ""},
             Case{"scene Other\nexpect present Here\nscene AdBench\nexpect absent Here\n", 0, ""},
             Case{"# nothing but a comment\n", 0, ""},
             Case{watched, 0, ""},
             Case{"tap Load\nwait 1\ntap Watch\nads close\nexpect log \"ad closed\"\n", 0, ""},
             Case{"ads nofill\ntap Load\nwait 1\nexpect log \"load failed: no ad to give right now\"\n", 0,
                  ""},
             Case{"ads fail\ntap Load\nwait 1\nexpect log \"could not be reached\"\n"
                  "ads fill\ntap Load\nwait 1\nexpect log \"loaded\"\n",
                  0, ""},
             // Interstitials are capped at one a minute unless a script sets the cap.
             Case{"wait 1\ntap Break\nads close\nwait 1\ntap Break\nwait 0.1\nexpect log \"capped\"\n"
                  "wait 58\ntap Break\nads close\n",
                  0, ""},
             Case{"ads cap 0\nwait 1\ntap Break\nads close\nwait 1\ntap Break\nads close\n", 0, ""},
             Case{"ads cap 5\nwait 1\ntap Break\nads close\nwait 1\ntap Break\nwait 0.1\n"
                  "expect log \"capped\"\nwait 2\ntap Break\nads close\n",
                  0, ""},
             Case{"ads cap -1\n", 1,
                  "ads cap needs the seconds from one interstitial to the next, 0 or more"},
             Case{"ads cap\n", 1, "usage: ads fill|nofill|fail|close|reward | ads cap SECONDS"},
             Case{"ads close now\n", 1, "usage: ads fill|nofill|fail|close|reward | ads cap SECONDS"},
             Case{"timescale 0.5\nwait 1\n", 0, ""},
             // Under the ad, the game's buttons cannot be reached.
             Case{"tap Load\nwait 1\ntap Watch\nwait 0.5\ntap Load\n", 5, "the touch on Load reached"},
             Case{"scene Nowhere\n", 1, "no scene is named \"Nowhere\""},
             Case{"set prefs Seen 1\n", 1, "unknown setting \"prefs\" (pref or order)"},
             Case{"delete pref\n", 1, "usage: delete pref KEY"},
             Case{"ads close\n", 1, "no full-screen ad is showing"},
             Case{"ads maybe\n", 1, "usage: ads fill|nofill|fail|close|reward | ads cap SECONDS"},
             Case{"timescale fast\n", 1, "timescale needs a number from 0 to 100, not \"fast\""},
             Case{"screenshot a.png\n", 1, "this run cannot take screenshots"},
         }) {
        Harness h(registerAdBench);
        std::istringstream in(c.script);
        ScriptHooks hooks;
        // No scene is loaded by the test. The script runner gets the name and builds the scene
        // itself, which is what lets opening lines such as `set pref` or `ads nofill` take effect
        // beforehand.
        hooks.firstScene = "AdBench";
        ScriptResult r = runScript(h, in, "t.pps", hooks);
        expectOutcome(r, c);
        // Asked of passing scripts alone, since a failing one may stop at an opening line such as
        // `scene Nowhere`.
        if (r.ok) {
            EXPECT_TRUE(h.scenes().active()) << c.script; // even a script of comments starts its scene
        }
    }
}

// Two presses in one frame, as two fingers landing together make them.
TEST(Script, TogetherSendsItsTapsInOneFrame) {
    // The line reported depends on when a fault can be seen. A command that does not belong in the
    // group fails where it stands, on 3. A touch that misses is reported at `end`, on 4, because
    // the taps are sent there together. A group left open is reported where it began.
    for (const Case& c : {
             Case{"together\ntap Count\ntap Count at 10,0\nend\nexpect text Count \"2/1\"\n", 0, ""},
             Case{"tap Count\ntap Count\nexpect text Count \"2/2\"\n", 0, ""},
             Case{"together\ntap Count\ntap Covered\nend\n", 4, "the touch on Covered reached Canvas/Cover"},
             Case{"together\ntap Count\nwait 1\nend\n", 3,
                  "only taps go between together and end, not \"wait\""},
             Case{"# a\ntogether\ntap Count\n", 2, "together is not closed by end"},
             Case{"together now\n", 1, "usage: together"},
         }) {
        expectOutcome(runIn(registerBench, "Bench", c.script), c);
    }
    // A refused group sends none of its taps.
    EXPECT_FALSE(
        runIn(registerBench, "Bench", "together\ntap Count\ntap Hidden\nend\nexpect text Count \"0/0\"\n")
            .ok);
}

TEST(Script, DumpShowsWhatATesterCanName) {
    ::testing::internal::CaptureStdout();
    ScriptResult r = runIn(registerBench, "Bench", "dump Canvas/Spots\ndump Hidden\ndump\n");
    // Fetched before the first check, so that capturing has ended and failures are printed as
    // usual.
    const std::string out = ::testing::internal::GetCapturedStdout();
    EXPECT_TRUE(r.ok) << r.message;
    // The first dump must be the very start of the output. Children are indented by two spaces,
    // and texts follow in quotes.
    EXPECT_EQ(out.rfind("Spots shown\n  Water shown \"first\"\n  Soap shown \"soap\"\n", 0), 0u) << out;
    // dump gives the state of the button itself, so this one is hidden and enabled at once.
    // `expect enabled Hidden` answers false, because it also asks whether the object can be
    // pressed as things are.
    EXPECT_NE(out.find("Hidden hidden enabled\n"), std::string::npos) << out;
    // The two spaces mark a child of a root. This comes from the last dump, which has no path and
    // shows the whole scene.
    EXPECT_NE(out.find("\n  Locked shown disabled\n"), std::string::npos) << out;
    EXPECT_NE(runIn(registerBench, "Bench", "dump Nothing\n").message.find("no object is named"),
              std::string::npos);
}

TEST(Script, PrefExpectationsReadTheStore) {
    PrefReader prefs = [](const std::string& key, std::string& value, std::string& reason) {
        if (key != "CoinCounter") {
            reason = "the saved setting \"" + key + "\" is not stored";
            return false;
        }
        // Values travel as text, and a range compares them as numbers. So 120 fits both 100..120
        // and 120..130 but not 121..200, and a range may start below zero.
        value = "120";
        return true;
    };
    // The word missing in place of a value turns the check round: it passes when the reader
    // returns false.
    EXPECT_TRUE(run("expect pref CoinCounter 120\nexpect pref Nothing missing\n", prefs).ok);
    EXPECT_NE(run("expect pref CoinCounter missing\n", prefs).message.find("to be missing, but it is 120"),
              std::string::npos);
    ScriptResult r = run("expect pref CoinCounter 100\n", prefs);
    EXPECT_NE(r.message.find("but it is 120"), std::string::npos);
    r = run("expect pref Sound 0\n", prefs);
    EXPECT_NE(r.message.find("\"Sound\" is not stored"), std::string::npos);
    // A range holds both its ends.
    for (const Case& c :
         {Case{"expect pref CoinCounter 100..120\nexpect pref CoinCounter 120..130\n", 0, ""},
          Case{"expect pref CoinCounter 121..200\n", 1, "to be within 121..200, but it is 120"},
          Case{"expect pref CoinCounter -5..119\n", 1, "but it is 120"},
          Case{"expect pref CoinCounter 130..100\n", 1, "MIN..MAX with MIN <= MAX"},
          Case{"expect pref CoinCounter 1..x\n", 1, "not \"1..x\""}})
        expectOutcome(run(c.script, prefs), c);
}

// An object shown half a second after the scene starts.
class ShowLater : public Component {
public:
    // Not owned. The scene builder has to set it, since later() uses it without checking for null.
    Object* target = nullptr;

protected:
    void start() override { startRoutine(later()); }

private:
    Routine later() {
        // Half a second lies between the limits the cases use: a wait of up to 1 sees the object
        // appear, and one of up to 0.4 gives up first.
        co_await wait(0.5);
        target->setShown(true);
    }
};

// `wait until shown` waits as long as it takes, up to its limit, and says when the object never
// showed.
TEST(Script, WaitUntilShownStopsWhenTheObjectShows) {
    test::FreshClassRefs refs;
    auto scenes = [](SceneManager& s) {
        s.registerScene("Later", [](Scene& scene) {
            Object* note = scene.create("Note");
            note->setShown(false);
            scene.create("Timer")->add<ShowLater>()->target = note;
        });
    };
    for (const Case& c :
         {Case{"wait until shown Note 1\nexpect shown Note true\n", 0, ""},
          Case{"wait until shown Note 0.4\n", 1, "expected Note to be shown within 0.4 s"},
          Case{"wait until shown Nothing 0.1\n", 1, "expected Nothing to be shown"},
          Case{"wait until shown Note soon\n", 1, "wait until shown needs a number of seconds"},
          Case{"wait until Note 1\n", 1, "usage: wait until shown PATH SECONDS"},
          Case{"wait 1 2\n", 1, "usage: wait SECONDS"}})
        expectOutcome(runIn(scenes, "Later", c.script), c);
    // It stops at the frame the object shows, not at the limit.
    Harness h(scenes);
    h.load("Later");
    std::istringstream in("wait until shown Note 100\n");
    ASSERT_TRUE(runScript(h, in, "t.pps", {}).ok);
    // The object shows at 0.5, and the extra tenth leaves room for whole frames. Had the wait run
    // to its limit, the time would be near 100.
    EXPECT_LT(h.engine().time().time, 0.6);
}

// `expect pref` reads the file on disk: a store whose writes fail does not pass for one that saves.
TEST(Script, PrefExpectationsReadTheFileOnDisk) {
    test::TempFolder folder;
    SqlitePrefs store(folder.path);
    // Stored while there is still room, so 5 is what the disk goes on holding when later writes
    // fail.
    store.setInt("CoinCounter", 5);
    {
        test::FileSizeCap full; // the disk is full from here on
        LogCapture log;
        // Long enough that the file would have to grow to take it. The two small values set
        // afterwards do not reach the disk either, as the cases below show.
        store.setString("RandomName", std::string(200000, 'x'));
        store.setInt("CoinCounter", 7);
        store.setInt("Sound", 1);
        for (const Case& c : {
                 Case{"expect pref CoinCounter 5\n", 0, ""},
                 Case{"expect pref CoinCounter 7\n", 1,
                      "expected pref \"CoinCounter\" to be 7, but it is 5 (the game holds 7 for this run "
                      "only)"},
                 Case{"expect pref Sound 1\n", 1,
                      "\"Sound\" is not stored: it is not in the store on disk (the game holds 1 for this "
                      "run only)"},
             }) {
            // The script plays in Gallery on a Harness of its own, and just the reader is tied to
            // this store. It looks at the disk first and adds what is held in memory, so a failure
            // can say both 5 and 7.
            expectOutcome(run(c.script, storedPrefs(store)), c);
        }
    }
    // The cap ended with the block, so the values kept in memory can now be written. The same two
    // checks that failed then pass.
    store.flush(); // room again
    expectOutcome(run("expect pref CoinCounter 7\nexpect pref Sound 1\n", storedPrefs(store)), {"", 0, ""});
}

// The store and the clock are prepared and moved on from a script; bad forms are named.
TEST(Script, SetPrefAndClockAdvancePrepareTheStoreAndMoveTheClock) {
    Harness h(registerScenes);
    h.load("Gallery");
    // A clock that stands still does not move with the frames the script takes, so the sum can be
    // checked exactly: 1000 + 3600 = 4600.
    h.standClock(Moment{1000});
    // The form of the value decides how it is kept. A bare 120 reads back as a whole number, "12"
    // in quotes as text, and 0.5, which is not whole, as the text 0.5. A bare word such as many is
    // refused, with a hint to quote it.
    std::istringstream in("set pref Coins 120\nset pref Name \"12\"\nset pref Ratio 0.5\n"
                          "set pref Note \"two words\"\nclock advance 3600\n");
    ASSERT_TRUE(runScript(h, in, "t.pps", {}).ok);
    Prefs& p = h.engine().prefs();
    EXPECT_EQ(p.getInt("Coins", 0), 120);
    EXPECT_EQ(p.getString("Name", ""), "12") << "quoted: a text";
    EXPECT_EQ(p.getString("Ratio", ""), "0.5");
    EXPECT_EQ(p.getString("Note", ""), "two words");
    EXPECT_EQ(h.engine().clock().now(), Moment{4600});
    for (const Case& c :
         {Case{"set pref Coins many\n", 1, "\"quoted text\""},
          Case{"set pref Coins\n", 1, "usage: set pref KEY VALUE"},
          Case{"set coins 1 2\n", 1, "unknown setting \"coins\""}, Case{"clock advance -5\n", 1, "\"-5\""},
          Case{"clock stop 5\n", 1, "usage: clock advance"}})
        expectOutcome(run(c.script), c);
}

// `restart` closes the game and opens it on the same store: the scene is built anew, what was
// saved is there, and a standing clock stands on where it was.
TEST(Script, RestartOpensTheGameAgainOnTheSameStore) {
    test::TempFolder folder("pp-restart");
    Harness h(registerBench);
    // Used for the first engine and again after a restart, since a new engine does not come with
    // this folder's store. It runs before the scene is loaded, so the scene is built with the
    // right store in place.
    auto setUp = [&](Engine& engine) { engine.setPrefs(std::make_unique<SqlitePrefs>(folder.path)); };
    setUp(h.engine());
    h.standClock(Moment{1'700'000'000});
    h.load("Bench");
    // The store is looked up at each call and not kept, because a restart puts a new one in its
    // place. The cast holds as long as setUp has given the engine a SqlitePrefs.
    ScriptHooks hooks([&](const std::string& key, std::string& value, std::string& note) {
        return storedPrefs(static_cast<SqlitePrefs&>(h.engine().prefs()))(key, value, note);
    });
    // The order matters: the store goes to the engine that exists after the restart, which is why
    // h.engine() is asked for again here.
    hooks.restart = [&] {
        h.restart();
        setUp(h.engine());
    };
    // The script shows what survives. The click count goes from "1/1" back to "0/0" because the
    // scene is new, while Kept is still 7 because it was saved. The last tap gives "1/1", so the
    // rebuilt button works.
    std::istringstream in("tap Count\nexpect text Count \"1/1\"\nset pref Kept 7\nclock advance 60\n"
                          "restart\nexpect scene Bench\nexpect text Count \"0/0\"\nexpect pref Kept 7\n"
                          "tap Count\nexpect text Count \"1/1\"\n");
    ScriptResult r = runScript(h, in, "t.pps", hooks);
    EXPECT_TRUE(r.ok) << r.message;
    // Exactly the 60 seconds of `clock advance`: the restart neither resets the clock nor adds
    // time of its own.
    EXPECT_EQ(h.engine().clock().now().unixSeconds, 1'700'000'060);

    // runIn gives no restart hook, so the command is refused there, and a wrong form is answered
    // with the usage.
    for (const Case& c : {
             Case{"tap Count\nrestart\n", 2, "this run cannot restart the game"},
             Case{"restart now\n", 1, "usage: restart"},
         }) {
        expectOutcome(runIn(registerBench, "Bench", c.script), c);
    }
    // Runs on the same game as before, now with the hook present. The held finger alone makes the
    // restart fail, on the second line, so the release after it is not reached.
    std::istringstream held("press Go\nrestart\nrelease\n");
    r = runScript(h, held, "t.pps", hooks);
    EXPECT_EQ(r.line, 2);
    EXPECT_NE(r.message.find("the finger is down; release it before the restart"), std::string::npos)
        << r.message;
}

} // namespace
} // namespace pp
