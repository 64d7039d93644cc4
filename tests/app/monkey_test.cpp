#include "app/app.h"
#include "app/monkey.h"
#include "content/scenes.h"
#include "platform/headless/harness.h"
#include "platform/log.h"
#include "platform/text.h"
#include "platform/ui_builder.h"
#include "support/temp_folder.h"

#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <gtest/gtest.h>
#include <memory>
#include <string>

namespace pp {
namespace {

// Which faults the planted scene holds, each behind one of a dozen buttons: Crash aborts at its
// third press; Trap lays a picture over the whole screen that takes every touch and never goes;
// Slow spends a quarter second of CPU in its click. Next loads Other, whose Say logs a warning.
struct Faults {
    bool crash = false, trap = false, slow = false;
};
Faults faults;

void registerPlanted(SceneManager& scenes) {
    scenes.registerScene("Planted", [](Scene& scene) {
        Ui ui(scene);
        Node canvas = ui.canvas("Canvas");
        auto count = std::make_shared<int>(0);
        for (int i = 0; i < 9; ++i) {
            Node b = canvas.button("Plain" + std::to_string(i))
                         .at(-300 + 300 * (i % 3), 600 - 300 * (i / 3))
                         .size(200, 100);
            Text* label = b.text("Label", "0").get<Text>();
            b.onClick([label, count] { label->text = std::to_string(++*count); });
        }
        canvas.button("Next").at(-300, -600).size(200, 100).onClick([&scene] {
            scene.engine().scenes().load("Other");
        });
        if (faults.crash)
            canvas.button("Crash").at(0, -600).size(200, 100).onClick([presses = std::make_shared<int>(0)] {
                if (++*presses == 3) {
                    std::fputs("planted crash\n", stderr);
                    std::abort();
                }
            });
        if (faults.slow)
            canvas.button("Slow").at(300, -600).size(200, 100).onClick([] {
                const std::clock_t until = std::clock() + CLOCKS_PER_SEC / 4;
                while (std::clock() < until) {
                }
            });
        if (faults.trap) {
            Node trap = canvas.button("Trap").at(0, -800).size(200, 100);
            Node cover = canvas.image("Cover").stretch().hidden(); // over everything, the trap too
            trap.onClick([o = cover.object()] { o->setShown(true); });
        }
    });
    scenes.registerScene("Other", [](Scene& scene) {
        Ui ui(scene);
        Node canvas = ui.canvas("Canvas");
        canvas.button("Say").at(0, 0).size(400, 400).onClick([] { Log::warning("other says hello"); });
        canvas.button("Back").at(0, -600).size(400, 200).onClick(
            [&scene] { scene.engine().scenes().load("Planted"); });
    });
}

// The planted scene running with those faults.
std::unique_ptr<Harness> planted(Faults planted) {
    faults = planted;
    auto h = std::make_unique<Harness>(registerPlanted);
    h->load("Planted");
    return h;
}

TEST(Monkey, FindsAPlantedCrash) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_DEATH(
        {
            auto h = planted({.crash = true});
            Monkey(*h, 7).play(10000);
        },
        "planted crash");
}

TEST(Monkey, FindsAPlantedStuckStateAndASlowFrame) {
    auto h = planted({.trap = true});
    MonkeyReport r = Monkey(*h, 7).play(10000);
    EXPECT_LT(r.events, 10000);
    EXPECT_EQ(r.failure.rfind("stuck: 60 s in Planted with no press reaching anything", 0), 0u) << r.failure;

    h = planted({.slow = true});
    Monkey slow(*h, 7);
    slow.frameCpuLimit = 0.2;
    r = slow.play(10000);
    EXPECT_EQ(r.failure.rfind("a frame of Planted took 0.", 0), 0u) << r.failure;
}

// A sound scene plays every event, goes where its buttons lead and lists what was logged; the same
// seed plays the same events.
TEST(Monkey, PlaysEveryEventOnASoundSceneAndRepeatsItsSeed) {
    std::string counts[2];
    for (std::string& count : counts) {
        auto h = planted({});
        MonkeyReport r = Monkey(*h, 11).play(3000);
        EXPECT_EQ(r.failure, "");
        EXPECT_EQ(r.events, 3000);
        EXPECT_EQ(r.scenes, (std::vector<std::string>{"Planted", "Other"}));
        EXPECT_EQ(r.warnings, std::vector<std::string>{"other says hello"});
        h->load("Planted");
        count = std::to_string(h->engine().time().frameCount);
    }
    EXPECT_EQ(counts[0], counts[1]);
}

// What ./check plays: 20,000 events in all, on every scene a player meets (the Stress bench takes
// no input at all, so it would count as stuck), on a store of their own.
class MonkeyOnScene : public ::testing::TestWithParam<const char*> {};

TEST_P(MonkeyOnScene, PlaysCleanOnTheGame) {
    test::TempFolder folder("pp-monkey");
    const std::string scene = GetParam();
    const std::string events = scene == "Splash" ? "4000" : "2000";
    ::testing::internal::CaptureStdout();
    const int code =
        runApp({"--monkey", events, "--seed", "1", "--scene", scene, "--data-dir", folder.path.string()});
    const std::string out = ::testing::internal::GetCapturedStdout();
    EXPECT_EQ(code, 0) << out;
    EXPECT_NE(out.find("events " + events + " in "), std::string::npos) << out;
    EXPECT_NE(out.find("scenes visited: " + scene), std::string::npos) << out;
    EXPECT_NE(out.find("\nads closed: "), std::string::npos) << out;
    // From the splash on the ads start, and their interstitials are met and closed.
    if (scene == "Splash") {
        EXPECT_EQ(out.find("\nads closed: 0\n"), std::string::npos) << out;
    }
}

INSTANTIATE_TEST_SUITE_P(Game, MonkeyOnScene,
                         ::testing::Values("Splash", "MainMenu", "Loading", "CaseMaking", "SimpleMode",
                                           "MultiMode", "Gallery", "OrdersGallery", "WorkshopGallery"),
                         [](const auto& scene) { return std::string(scene.param); });

TEST(Monkey, TheCommandLineNamesWhatIsWrong) {
    for (const char* bad : {"0", "-3", "many"}) {
        ::testing::internal::CaptureStderr();
        EXPECT_EQ(runApp({"--monkey", bad}), 2) << bad;
        const std::string err = ::testing::internal::GetCapturedStderr();
        EXPECT_NE(err.find("--monkey needs a whole number of events from 1 to"), std::string::npos) << err;
    }
    ::testing::internal::CaptureStderr();
    EXPECT_EQ(runApp({"--monkey", "5", "--script", "x.pps"}), 2);
    EXPECT_NE(::testing::internal::GetCapturedStderr().find("cannot be given together"), std::string::npos);
}

} // namespace
} // namespace pp
