#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>

#include "app/app.h"
#include "app/options.h"
#include "app/script_runner.h"
#include "content/scenes.h"
#include "platform/headless/harness.h"
#include "support/temp_folder.h"

namespace pp {
namespace {

ScriptResult run(const std::string& script, const PrefReader& prefs = {}) {
    Harness h(registerScenes);
    h.load("Gallery");
    std::istringstream in(script);
    return runScript(h, in, "t.pps", prefs);
}

TEST(App, HeadlessRunsAndScriptsExitWithTheirResult) {
    test::TempFolder folder("pp-app");
    std::string dir = folder.path.string();
    EXPECT_EQ(runApp({"--headless", "--seconds", "1", "--data-dir", dir}), 0);
    EXPECT_EQ(runApp({"--headless", "--data-dir", dir, "--scene", "Gallery", "--script", PP_TEST_DATA "/gallery_ok.pps"}), 0);
    EXPECT_EQ(runApp({"--headless", "--data-dir", dir, "--scene", "Gallery", "--script", PP_TEST_DATA "/fails_at_line_4.pps"}), 1);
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
                          Case{{"--seconds", "-1"}, "\"-1\""}}) {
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
}

TEST(Script, FailuresNameTheirLineAndReason) {
    struct Case {
        const char* script;
        int line;
        const char* reason;
    };
    for (const Case& c : {
             Case{"# fine\n\nexpect scene Gallery\nexpect scene MainMenu\n", 4, "expected scene \"MainMenu\""},
             Case{"tap Nothing\n", 1, "no object is named \"Nothing\""},
             Case{"tap Canvas/Nothing\n", 1, "no object at path"},
             Case{"tap Title\n", 1, "objects are named \"Title\""},
             Case{"jump Play\n", 1, "unknown command \"jump\""},
             Case{"wait soon\n", 1, "\"soon\""},
             Case{"expect text ProgressLabel \"Sewing\n", 1, "not closed"},
             Case{"expect shown Panel maybe\n", 1, "true or false"},
             Case{"expect pref CoinCounter 0\n", 1, "no saved-settings store"},
         }) {
        ScriptResult r = run(c.script);
        EXPECT_FALSE(r.ok) << c.script;
        EXPECT_EQ(r.line, c.line) << c.script;
        EXPECT_NE(r.message.find(c.reason), std::string::npos) << r.message;
        EXPECT_EQ(r.message.rfind("t.pps:" + std::to_string(c.line) + ": ", 0), 0u) << r.message;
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

} // namespace
} // namespace pp
