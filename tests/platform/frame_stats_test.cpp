/*
 * Pins down the frame time figures: the mean and the 95th percentile of a list, the text report
 * and the scene stamps. Samples enter in seconds and are printed in milliseconds, and the text
 * checks match column spacing, so a change of layout breaks them too.
 */
#include "platform/frame_stats.h"

#include <gtest/gtest.h>

namespace pp::test {
namespace {

TEST(FrameStats, MeanAndP95ByNearestRank) {
    std::vector<double> hundred;
    for (int i = 100; i >= 1; --i)
        hundred.push_back(i);
    EXPECT_DOUBLE_EQ(FrameStats::mean(hundred), 50.5);
    // The list is filled from 100 down to 1, so the answer cannot come from its order as given:
    // rank 95 of the sorted values is 95.
    EXPECT_DOUBLE_EQ(FrameStats::p95(hundred), 95);
    EXPECT_DOUBLE_EQ(FrameStats::p95({3}), 3);
    EXPECT_DOUBLE_EQ(FrameStats::p95({1, 9}), 9); // the slow frame of two is the 95th percentile
    EXPECT_DOUBLE_EQ(FrameStats::mean({}), 0);
    EXPECT_DOUBLE_EQ(FrameStats::p95({}), 0);
}

TEST(FrameStats, TheReportHasEveryPhaseInMilliseconds) {
    FrameStats stats;
    // Nineteen renders of 10 ms and one of 50 average (190 + 50) / 20 = 12, while rank 19 of 20 is
    // still 10: one slow frame moves only the mean.
    for (int i = 0; i < 20; ++i)
        stats.add({.update = 0.001, .drawList = 0.002, .render = i == 19 ? 0.050 : 0.010, .present = 0.0005});
    std::string r = stats.report();
    EXPECT_NE(r.find("frames 20\n"), std::string::npos) << r;
    EXPECT_NE(r.find("update         1.000     1.000"), std::string::npos) << r;
    EXPECT_NE(r.find("draw list      2.000     2.000"), std::string::npos) << r;
    EXPECT_NE(r.find("render        12.000    10.000"), std::string::npos) << r;
    EXPECT_NE(r.find("present        0.500     0.500"), std::string::npos) << r;
    EXPECT_NE(r.find("peak RSS "), std::string::npos) << r;
    EXPECT_GT(FrameStats::peakResidentMb(), 1);
    EXPECT_EQ(r.find("textures"), std::string::npos) << r; // only when a renderer reported them
    stats.setTextures({.peakBytes = 50u << 20, .budgetBytes = 48u << 20, .released = 3});
    r = stats.report();
    EXPECT_NE(r.find("textures peak 50.0 MB of a 48 MB budget, 3 released; texts peak 0.0 MB\n"),
              std::string::npos)
        << r;
}

TEST(FrameStats, EachSceneIsStampedOnceWhenFirstShown) {
    FrameStats stats;
    std::string first = stats.sceneShown("Splash");
    EXPECT_EQ(first.rfind("scene Splash ready at ", 0), 0u) << first;
    EXPECT_EQ(first.substr(first.size() - 3), " ms");
    EXPECT_EQ(stats.sceneShown("Splash"), "");
    EXPECT_NE(stats.sceneShown("MainMenu"), "");
    EXPECT_NE(stats.sceneShown("Splash"), ""); // a scene shown again is stamped again
    EXPECT_GE(FrameStats::sinceProcessStartMs(), 0);
}

} // namespace
} // namespace pp::test
