#include "platform/audio_source.h"
#include "platform/headless/harness.h"
#include "platform/headless_mixer.h"
#include "platform/ui_builder.h"
#include "shell/auto_typer.h"
#include "shell/profle.h"
#include "shell/rotate.h"
#include "support/class_refs.h"

#include <cmath>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace pp {
namespace {

// A typing display alone, its click on the text's own output; the harness steps 0.01 s.
struct Typer {
    test::FreshClassRefs refs;
    Harness h{[](SceneManager& s) {
                  s.registerScene("S", [](Scene& scene) {
                      Node text = Ui(scene).canvas("Canvas").text("Name", "");
                      text.add<AudioSource>()->clip = {"typing_click", 0.02};
                      text.add<AutoTyper>()->textBox = text.get<Text>();
                  });
              },
              0.01};
    Typer() {
        h.load("S");
        h.frames(1);
    }
    AutoTyper* typer() { return h.get<AutoTyper>("Name"); }
    const std::string& shown() { return h.get<Text>("Name")->text; }
    int clicks() {
        int n = 0;
        for (const auto& p : dynamic_cast<HeadlessMixer&>(h.engine().audio()).played)
            n += p.clip == "typing_click";
        return n;
    }
};

// The k-th code point shows 0.04 s x k after the call (at the first frame from then on), each
// with a click, and a multi-byte one is never split.
TEST(AutoTyper, TypesOneCodePointEvery004SecondsFromTheCall) {
    Typer t;
    const std::string name = "Zo\xC3\xAB\xF0\x9F\x99\x82"; // "Zoë" and a smile: four code points
    const size_t ends[] = {1, 2, 4, 8};                    // byte length after each
    const double t0 = t.h.engine().time().time;
    t.typer()->AutoType(name);
    std::vector<double> shownAt;
    for (int frame = 0; frame < 40; ++frame) {
        t.h.frames(1);
        while (shownAt.size() < 4 && t.shown().size() >= ends[shownAt.size()])
            shownAt.push_back(t.h.engine().time().time - t0);
        ASSERT_EQ(name.compare(0, t.shown().size(), t.shown()), 0) << "a prefix of whole code points";
        ASSERT_TRUE(t.shown().empty() || t.shown().size() == ends[shownAt.size() - 1]) << t.shown().size();
    }
    ASSERT_EQ(shownAt.size(), 4u);
    for (size_t k = 1; k <= 4; ++k) {
        EXPECT_GE(shownAt[k - 1], 0.04 * k - 1e-6) << k;
        EXPECT_LT(shownAt[k - 1], 0.04 * k + 0.01) << k;
    }
    EXPECT_EQ(t.clicks(), 4);
}

// A new typing ends the one under way and starts from an empty box; the empty text types "Empty";
// a long frame lets every character that is due in together.
TEST(AutoTyper, ANewTypingReplacesTheOneUnderWay) {
    Typer t;
    t.typer()->AutoType("User");
    t.h.seconds(0.09);
    EXPECT_EQ(t.shown(), "Us");
    t.typer()->AutoType("Mia");
    EXPECT_EQ(t.shown(), "");
    t.h.seconds(1);
    EXPECT_EQ(t.shown(), "Mia");
    t.typer()->AutoType("");
    t.h.engine().frame(0.3);
    EXPECT_EQ(t.shown(), "Empty") << "one frame of 0.3 s passes all five";
}

TEST(AutoTyper, AHiddenDisplayShowsTheTextWholeAndSilently) {
    Typer t;
    t.h.find("Name")->setShown(false);
    int before = t.clicks();
    t.typer()->AutoType("Mia");
    EXPECT_EQ(t.shown(), "Mia");
    EXPECT_EQ(t.clicks(), before);
}

// One line of at most 12 code points, control characters out, spaces trimmed; what is left empty
// or "Empty" is refused.
TEST(Profle, NamesAreCleanedAndEmptyOnesRefused) {
    const std::string emoji = "\xF0\x9F\x8E\x80"; // a ribbon, one code point
    std::string twelve, thirteen;
    for (int i = 0; i < 12; ++i)
        twelve += emoji;
    thirteen = twelve + emoji;
    struct Case {
        std::string typed, kept;
        bool accepted;
    };
    for (const Case& c :
         {Case{"", "", false}, Case{"   ", "", false}, Case{"Empty", "Empty", false},
          Case{"  Empty \t", "Empty", false}, Case{" Mia ", "Mia", true},
          Case{"\xE3\x80\x80Zo\xC3\xAB\xC2\xA0", "Zo\xC3\xAB", true}, // Unicode spaces
          Case{std::string(40, 'a'), std::string(12, 'a'), true}, Case{"Mi\na\tRose\x7F", "MiaRose", true},
          Case{"Mi\xC2\x85"
               "a\xFF",
               "Mia", true}, // a C1 control and a broken byte
          Case{twelve, twelve, true}, Case{thirteen, twelve, true},
          Case{"Ann          Lee", "Ann", true}}) { // cut at 12, then trimmed
        std::string kept = Profle::CleanName(c.typed);
        EXPECT_EQ(kept, c.kept) << c.typed;
        EXPECT_EQ(Profle::Accepted(kept), c.accepted) << c.typed;
    }
}

TEST(Profle, ThePictureDecidesTheVoice) {
    for (int female : {0, 1, 6, 7, 8, 11})
        EXPECT_EQ(Profle::voiceOf(female), 0) << female;
    for (int male : {2, 3, 4, 5, 9, 10})
        EXPECT_EQ(Profle::voiceOf(male), 1) << male;
    for (int none : {-1, 12, 99})
        EXPECT_FALSE(Profle::voiceOf(none)) << none;
}

// 100 degrees a second about the vertical axis at any frame rate, the angle kept in [0, 360) so
// hours of running lose nothing; z stays as it was.
TEST(Rotate, SpinsAt100DegreesASecondAndWrapsItsAngle) {
    for (double step : {1.0 / 60, 1.0 / 24}) {
        test::FreshClassRefs refs;
        Harness h(
            [](SceneManager& s) {
                s.registerScene("S", [](Scene& scene) {
                    Object* gem = Ui(scene).canvas("Canvas").image("Gem").rotation(20);
                    gem->add<Rotate>();
                });
            },
            step);
        h.load("S");
        h.frames(1); // starts, takes the angles, turns for this frame
        auto* spin = h.get<Rotate>("Gem");
        double t0 = h.engine().time().time;
        h.seconds(600);
        double turned = 100 * (h.engine().time().time - t0) + 100 * step;
        EXPECT_GE(spin->angle.y, 0);
        EXPECT_LT(spin->angle.y, 360);
        EXPECT_NEAR(spin->angle.y, std::fmod(turned, 360.0), 0.5) << step;
        EXPECT_FLOAT_EQ(h.find("Gem")->localTurnY(), spin->angle.y);
        EXPECT_FLOAT_EQ(h.find("Gem")->localRotation(), 20);
    }
}

} // namespace
} // namespace pp
