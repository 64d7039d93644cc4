// The pattern station: one pattern at a time over the played case, each choice 1.3 s apart, the
// same choice replaying its entry, a pause point at every hide of the page, and holders with fewer
// or more children than the six patterns.
#include "workshop/patterns.h"
#include "workshop_fixture.h"

#include <gtest/gtest.h>

namespace pp::test {
namespace {

struct PatternPage {
    Workshop w;
    Patterns* station = nullptr;
    Object* page = nullptr;
    std::vector<Object*> holders;

    // Case shape 1 (the played one) gets a holder with `played` patterns, shape 0 one with six.
    explicit PatternPage(int played = Patterns::patterns) {
        w.find("Canvas/BottomMenu")->setShown(true);
        Object* view = w.find("Canvas/BottomMenu/View");
        page = w.h.engine().spawn(
            [&](Scene& sc, Object* parent) -> Object* {
                Node p = Ui(sc).wrap(parent).child("Patterns").size(1000, 250);
                station = p.add<Patterns>();
                station->Border = {plain("frame"), plain("frame_selected")};
                for (int i = 0; i < Patterns::patterns; ++i)
                    station->Buttons.push_back(
                        itemButton(p, "Item" + std::to_string(i), {-500.0f + 200 * i, 0}));
                for (int k = 0; k < 2; ++k) {
                    Node holder =
                        Ui(sc).wrap(w.find("Canvas/GamePlay/Case" + std::to_string(k))).child("Pattern");
                    for (int i = 0; i < (k == 1 ? played : Patterns::patterns); ++i)
                        holder.image("P" + std::to_string(i))
                            .hidden()
                            .add<PresetAnimation>()
                            ->add({.id = "Show", .length = 0.6f});
                    station->Pattern.push_back(holder);
                    holders.push_back(holder);
                }
                return p;
            },
            view);
        w.h.frames(1);
    }

    // Which children of the played case's holder show, as a string of 0s and 1s.
    std::string shown() const {
        std::string s;
        for (Object* c : holders[1]->children())
            s += c->shownSelf() ? '1' : '0';
        return s;
    }
    PresetAnimation* entry(int i) const {
        return holders[1]->children()[static_cast<size_t>(i)]->get<PresetAnimation>();
    }
    size_t sounds(const std::string& clip) {
        size_t n = 0;
        for (size_t k = 0; k < w.mixer().played.size(); ++k)
            n += w.mixer().played[k].clip == clip;
        return n;
    }
};

TEST(Patterns, OneAtATimeEachChoiceSettlingFor1point3SecondsAndTheSameOneReplays) {
    PatternPage p;
    EXPECT_EQ(p.shown(), "000000");
    p.station->EnablePattern(2);
    p.w.h.frames(1);
    EXPECT_EQ(p.shown(), "001000");
    EXPECT_TRUE(p.entry(2)->isPlaying("Show"));
    EXPECT_EQ(p.w.game().Count, 1);
    EXPECT_EQ(p.sounds("sfx_0"), 1u) << "the first choice clicks";
    EXPECT_EQ(p.sounds("sfx_1"), 1u);

    p.w.h.seconds(1.25);
    p.station->EnablePattern(4); // still settling: ignored, silently
    EXPECT_EQ(p.shown(), "001000");
    EXPECT_EQ(p.sounds("sfx_1"), 1u);
    p.w.h.seconds(0.1);
    p.station->EnablePattern(4);
    p.w.h.frames(1);
    EXPECT_EQ(p.shown(), "000010") << "the new pattern replaces the one shown";
    EXPECT_EQ(p.sounds("sfx_0"), 1u) << "only the first choice clicks";
    EXPECT_EQ(p.sounds("sfx_1"), 2u);

    p.w.h.seconds(1.4);
    EXPECT_FALSE(p.entry(4)->isPlaying("Show"));
    p.station->EnablePattern(4);
    p.w.h.frames(1);
    EXPECT_EQ(p.shown(), "000010");
    EXPECT_TRUE(p.entry(4)->isPlaying("Show")) << "chosen again, it replays";
    EXPECT_EQ(p.w.game().Count, 1) << "the station counts once";
    EXPECT_FALSE(p.holders[0]->children()[4]->shownSelf()) << "the other case's holder is untouched";
}

TEST(Patterns, EveryHideIsAPausePointAndAHideWhileSettlingLeavesNoStuckChoice) {
    PatternPage p;
    const int before = p.w.pausePoints();
    for (int visit = 1; visit <= 3; ++visit) {
        SCOPED_TRACE(visit);
        p.page->setShown(true);
        p.w.h.frames(1);
        p.station->EnablePattern(visit);
        p.w.h.seconds(0.5); // hidden mid-settle
        p.page->setShown(false);
        p.w.h.seconds(3.5);
        EXPECT_EQ(p.w.pausePoints() - before, visit);
    }
    p.page->setShown(true);
    p.w.h.frames(1);
    p.station->EnablePattern(5);
    p.w.h.frames(1);
    EXPECT_EQ(p.shown(), "000001") << "showing the page takes a choice at once";
}

TEST(Patterns, HoldersOfOtherSizes) {
    struct Case {
        int children;
        int choice;
        std::string before, after;
    };
    for (const Case& c : std::vector<Case>{
             {3, 4, "100", "100"},           // no such pattern: nothing changes
             {3, 2, "100", "001"},           // fewer children: the ones there are hidden
             {8, 5, "10000011", "00000111"}, // children past the six are no pattern: left shown
         }) {
        SCOPED_TRACE(c.children);
        PatternPage p(c.children);
        for (int k = 0; k < c.children; ++k)
            p.holders[1]->children()[static_cast<size_t>(k)]->setShown(c.before[static_cast<size_t>(k)] ==
                                                                       '1');
        p.station->EnablePattern(c.choice);
        p.w.h.frames(1);
        EXPECT_EQ(p.shown(), c.after);
    }
}

} // namespace
} // namespace pp::test
