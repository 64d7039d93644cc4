/*
 * Turns per-frame samples, held in seconds, into a text table in milliseconds, and asks the system
 * for the process's age and peak memory. report() gathers one phase at a time into a vector and
 * hands copies to mean() and p95(). sceneShown() works apart from the samples and depends only on
 * the last scene name it was given.
 */
#include "platform/frame_stats.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <ctime>
#include <fstream>
#include <iterator>
#include <numeric>
#include <sstream>
#include <sys/resource.h>
#include <unistd.h>

namespace pp {

// Only the last name is remembered, so going from A to B and back to A gives three lines. An empty
// name leaves it untouched.
std::string FrameStats::sceneShown(std::string_view scene) {
    if (scene.empty() || scene == lastScene_) return {};
    lastScene_ = scene;
    char line[64];
    std::snprintf(line, sizeof line, " ready at %.0f ms", sinceProcessStartMs());
    return "scene " + lastScene_ + line;
}

double FrameStats::mean(std::vector<double> values) {
    if (values.empty()) return 0;
    return std::accumulate(values.begin(), values.end(), 0.0) / static_cast<double>(values.size());
}

// Takes its own copy because nth_element reorders it. With 30 values, 0.95 * 30 = 28.5 rounds up
// to rank 29, which is index 28. The empty check also keeps rank - 1 from wrapping below zero.
double FrameStats::p95(std::vector<double> values) {
    if (values.empty()) return 0;
    size_t rank = static_cast<size_t>(std::ceil(0.95 * static_cast<double>(values.size())));
    std::nth_element(values.begin(), values.begin() + static_cast<long>(rank - 1), values.end());
    return values[rank - 1];
}

std::string FrameStats::report() const {
    std::ostringstream out;
    char line[128];
    std::snprintf(line, sizeof line, "frames %zu\n%-10s %9s %9s\n", samples_.size(), "ms", "mean", "p95");
    out << line;
    const struct {
        const char* name;
        double Sample::*field;
    } phases[] = {{"update", &Sample::update},
                  {"draw list", &Sample::drawList},
                  {"render", &Sample::render},
                  {"present", &Sample::present}};
    std::vector<double> values, total;
    // Phases are summed per frame before the percentile is taken: slow phases may fall in
    // different frames, so the "frame" p95 need not equal the sum of the p95 rows above it.
    for (const Sample& s : samples_)
        total.push_back((s.update + s.drawList + s.render + s.present) * 1000);
    for (const auto& phase : phases) {
        values.clear();
        for (const Sample& s : samples_)
            values.push_back(s.*phase.field * 1000);
        std::snprintf(line, sizeof line, "%-10s %9.3f %9.3f\n", phase.name, mean(values), p95(values));
        out << line;
    }
    std::snprintf(line, sizeof line, "%-10s %9.3f %9.3f\npeak RSS %.1f MB\n", "frame", mean(total),
                  p95(total), peakResidentMb());
    out << line;
    if (textures_) {
        constexpr double mb = 1024.0 * 1024.0;
        std::snprintf(line, sizeof line,
                      "textures peak %.1f MB of a %.0f MB budget, %zu released; texts peak %.1f MB\n",
                      static_cast<double>(textures_->peakBytes) / mb,
                      static_cast<double>(textures_->budgetBytes) / mb, textures_->released,
                      static_cast<double>(textures_->textPeakBytes) / mb);
        out << line;
    }
    return out.str();
}

double FrameStats::sinceProcessStartMs() {
    static const auto firstCall = std::chrono::steady_clock::now();
#if defined(__linux__)
    // Field 22 of /proc/self/stat is the start in clock ticks since boot; the command may hold
    // spaces and brackets, so the fields are counted from its closing bracket.
    std::ifstream stat("/proc/self/stat");
    std::string text((std::istreambuf_iterator<char>(stat)), std::istreambuf_iterator<char>());
    size_t close = text.rfind(')');
    timespec boot{};
    if (close != std::string::npos && clock_gettime(CLOCK_BOOTTIME, &boot) == 0) {
        // Skipping the bracket and the space after it makes the first word read field 3, hence the
        // loop's starting number.
        std::istringstream fields(text.substr(close + 2));
        std::string field;
        for (int i = 3; i <= 22 && fields >> field; ++i)
            if (i == 22) {
                // At 100 ticks per second, a field of 12345 means 123.45 s after boot; with the
                // boot clock at 125 s the result is 1550 ms.
                double started = std::stod(field) / static_cast<double>(sysconf(_SC_CLK_TCK));
                return (static_cast<double>(boot.tv_sec) + static_cast<double>(boot.tv_nsec) * 1e-9 -
                        started) *
                       1000;
            }
    }
#endif
    // Also reached on Linux when the start time could not be read; the first call then gives about
    // 0.
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - firstCall).count();
}

double FrameStats::peakResidentMb() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return static_cast<double>(usage.ru_maxrss) / 1024; // kilobytes on Linux
}

} // namespace pp
