#include "app/app.h"
#include "app/options.h"
#include "app/script_runner.h"
#include "content/scenes.h"
#include "platform/audio_source.h"
#include "platform/data_dir_lock.h"
#include "platform/headless/harness.h"
#include "platform/input_field.h"
#include "platform/log.h"
#include "platform/sqlite_prefs.h"
#include "platform/ui_builder.h"
#include "support/file_size_cap.h"
#include "support/temp_folder.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <sstream>
#include <sys/stat.h>

namespace pp {
namespace {

ScriptResult runIn(const Harness::Registrar& scenes, const std::string& scene, const std::string& script,
                   const PrefReader& prefs = {}) {
    Harness h(scenes);
    h.load(scene);
    std::istringstream in(script);
    return runScript(h, in, "t.pps", prefs);
}

ScriptResult run(const std::string& script, const PrefReader& prefs = {}) {
    return runIn(registerScenes, "Gallery", script, prefs);
}

// A bench for the held finger and the control expectations: Go plays a one-second beep on
// Speaker; three texts named Water under Spots (a Soap among them) and a fourth on the canvas say
// which they are.
void registerBench(SceneManager& scenes) {
    scenes.registerScene("Bench", [](Scene& scene) {
        Ui ui(scene);
        Node canvas = ui.canvas("Canvas");
        auto* speaker = scene.create("Speaker")->add<AudioSource>();
        speaker->clip = {"beep", 1.0};
        canvas.button("Go").at(0, 400).size(200, 100).onClick([speaker] { speaker->play(); });
        canvas.button("Locked").at(0, 0).size(200, 100).get<Button>()->setInteractable(false);
        canvas.button("Hidden").at(0, -200).size(200, 100).hidden();
        canvas.image("Plain").at(0, -400).size(200, 100);
        Node spots = canvas.child("Spots");
        spots.text("Water", "first");
        spots.text("Soap", "soap");
        spots.text("Water", "second");
        spots.text("Water", "third");
        canvas.text("Water", "fourth");
        Node field = canvas.image("Field").at(0, -600).size(400, 100);
        auto* input = field.add<InputField>();
        input->textComponent = field.text("Typed", "old").get<Text>();
        input->characterLimit = 5;
    });
}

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

TEST(App, BadOptionsAreNamed) {
    struct Case {
        std::vector<std::string> args;
        const char* mentions;
    };
    for (const Case& c : {Case{{"--frames", "ten"}, "\"ten\""}, Case{{"--window", "100"}, "\"100\""},
                          Case{{"--seconds"}, "needs a value"}, Case{{"--wat"}, "\"--wat\""},
                          Case{{"--seconds", "-1"}, "\"-1\""}, Case{{"--sprites", "0"}, "\"0\""},
                          Case{{"--renderer", "vulkan"}, "\"vulkan\""},
                          // Numbers that would wrap round to a run of nothing, and sizes past memory.
                          Case{{"--seconds", "1e9"}, "seconds from 0 to 1000000, not \"1e9\""},
                          Case{{"--seconds", "nan"}, "\"nan\""},
                          Case{{"--frames", "2147483648"}, "frames from 0 to 2147483647, not \"2147483648\""},
                          Case{{"--window", "16384x16384"}, "to 8192x8192, not \"16384x16384\""},
                          // An empty folder would quietly be the player's own saved game.
                          Case{{"--data-dir", ""}, "--data-dir needs a value"},
                          Case{{"--script", ""}, "--script needs a value"}}) {
        std::string error;
        EXPECT_FALSE(parseOptions(c.args, error));
        EXPECT_NE(error.find(c.mentions), std::string::npos) << error;
    }
    std::string error;
    auto o = parseOptions({"--headless", "--frames", "3", "--seed", "42", "--window", "540x960"}, error);
    ASSERT_TRUE(o);
    EXPECT_EQ(*o->frames, 3);
    EXPECT_EQ(*o->seed, 42u);
    EXPECT_EQ(o->windowWidth, 540);
    o = parseOptions(
        {"--scene", "Stress", "--sprites", "2000", "--turning", "--frame-stats", "--renderer", "gpu"}, error);
    ASSERT_TRUE(o);
    EXPECT_EQ(o->sprites, 2000);
    EXPECT_TRUE(o->turning && o->frameStats);
    EXPECT_EQ(o->renderer, Options::Renderer::Gpu);
    o = parseOptions({"--frames", "2147483647", "--seconds", "1000000", "--window", "8192x8192"}, error);
    ASSERT_TRUE(o) << error;
    EXPECT_EQ(*o->frames, 2147483647);
}

// Only one copy of the game plays on a data folder: each would overwrite the other's saves.
TEST(App, ASecondCopyOnTheSameDataFolderIsRefused) {
    test::TempFolder folder;
    const std::string dir = folder.path.string();
    {
        DataDirLock running(folder.path);
        ::testing::internal::CaptureStderr();
        EXPECT_EQ(runApp({"--headless", "--seconds", "0.1", "--data-dir", dir}), 1);
        const std::string err = ::testing::internal::GetCapturedStderr();
        EXPECT_NE(err.find("already running with the saved data in " + dir), std::string::npos) << err;
        EXPECT_FALSE(std::filesystem::exists(folder.path / "prefs.sqlite3")) << "the store was not opened";
    }
    EXPECT_EQ(runApp({"--headless", "--seconds", "0.1", "--data-dir", dir}), 0);
}

// A script is a regular file of a few MB at most: a folder, a device or a pipe is refused by name
// before anything runs.
TEST(Script, AScriptMustBeAModestRegularFile) {
    test::TempFolder folder;
    const auto fifo = folder.path / "pipe.pps", big = folder.path / "big.pps",
               good = folder.path / "good.pps";
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    std::ofstream(big) << std::string(maxScriptBytes + 1, '#');
    std::ofstream(good) << "wait 0.1\n";
    struct FileCase {
        std::string file;
        const char* mentions;
    };
    for (const FileCase& c :
         {FileCase{folder.path.string(), "is a folder, not a file"},
          FileCase{"/dev/zero", "is not a regular file"}, FileCase{fifo.string(), "is not a regular file"},
          FileCase{big.string(), "is larger than 4 MB"},
          FileCase{"/no/such/script.pps", "cannot be read (No such file or directory)"}}) {
        std::string text, error;
        EXPECT_FALSE(readScriptFile(c.file, text, error)) << c.file;
        EXPECT_NE(error.find("\"" + c.file + "\" " + c.mentions), std::string::npos) << error;
    }
    std::string text, error;
    ASSERT_TRUE(readScriptFile(good.string(), text, error)) << error;
    EXPECT_EQ(text, "wait 0.1\n");

    ::testing::internal::CaptureStderr();
    EXPECT_EQ(runApp({"--headless", "--data-dir", folder.path.string(), "--script", folder.path.string()}),
              2);
    const std::string err = ::testing::internal::GetCapturedStderr();
    EXPECT_NE(err.find("is a folder"), std::string::npos) << err;
}

// A script and how it ends: line 0 when it passes, else the failing line and its reason.
struct Case {
    const char* script;
    int line;
    const char* reason;
};

void expectOutcome(const ScriptResult& r, const Case& c) {
    EXPECT_EQ(r.ok, c.line == 0) << c.script << r.message;
    EXPECT_EQ(r.line, c.line) << c.script;
    EXPECT_NE(r.message.find(c.reason), std::string::npos) << r.message;
    if (c.line) {
        EXPECT_EQ(r.message.rfind("t.pps:" + std::to_string(c.line) + ": ", 0), 0u) << r.message;
    }
}

TEST(Script, FailuresNameTheirLineAndReason) {
    static const std::string longLine = "# " + std::string(maxScriptLineBytes, 'x') + "\n";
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

TEST(Script, HeldFingerIndexedPathsAndControlExpectations) {
    const char* passes = "expect text Canvas/Spots/Water[0] \"first\"\n"
                         "expect text Canvas/Spots/Water[1] \"second\"\n"
                         "expect text Water[3] \"fourth\"\n"
                         "expect enabled Go true\nexpect enabled Locked false\nexpect enabled Hidden false\n"
                         "expect playing Speaker false\ntap Go\nexpect playing Speaker true\n"
                         "wait 1.1\nexpect playing Speaker false\n"
                         "# slid off the button before the lift: no click\n"
                         "press Go\nwait 0.3\nmove Go 300,0 6\nrelease\nexpect playing Speaker false\n"
                         "press Go\nmove Go 4\nrelease\nexpect playing Speaker true\n";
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
         }) {
        expectOutcome(runIn(registerBench, "Bench", c.script), c);
    }
}

TEST(Script, PrefExpectationsReadTheStore) {
    PrefReader prefs = [](const std::string& key, std::string& value, std::string& reason) {
        if (key != "CoinCounter") {
            reason = "the saved setting \"" + key + "\" is not stored";
            return false;
        }
        value = "120";
        return true;
    };
    EXPECT_TRUE(run("expect pref CoinCounter 120\n", prefs).ok);
    ScriptResult r = run("expect pref CoinCounter 100\n", prefs);
    EXPECT_NE(r.message.find("but it is 120"), std::string::npos);
    r = run("expect pref Sound 0\n", prefs);
    EXPECT_NE(r.message.find("\"Sound\" is not stored"), std::string::npos);
}

// `expect pref` reads the file on disk: a store whose writes fail does not pass for one that saves.
TEST(Script, PrefExpectationsReadTheFileOnDisk) {
    test::TempFolder folder;
    SqlitePrefs store(folder.path);
    store.setInt("CoinCounter", 5);
    {
        test::FileSizeCap full; // the disk is full from here on
        LogCapture log;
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
            expectOutcome(run(c.script, storedPrefs(store)), c);
        }
    }
    store.flush(); // room again
    expectOutcome(run("expect pref CoinCounter 7\nexpect pref Sound 1\n", storedPrefs(store)), {"", 0, ""});
}

} // namespace
} // namespace pp
