#pragma once
// Frame figures for benchmarks and for comparing with other engines (the --frame-stats option):
// the time of each phase of every frame, summed up at the exit as mean and 95th percentile, with
// the process's peak memory; and the moment each scene's first frame is on screen.
//
//   stats.add({.update = u, .drawList = d, .render = r, .present = p});
//   if (auto line = stats.sceneShown(engine.scenes().activeName()); !line.empty()) print(line);
//   print(stats.report());
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace pp {

class FrameStats {
public:
    struct Sample { // seconds
        double update = 0, drawList = 0, render = 0, present = 0;
    };
    void add(const Sample& sample) { samples_.push_back(sample); }
    // The renderer's picture memory: resident now, its peak and budget, and the textures
    // released to keep to the budget (the report's last line).
    struct Textures {
        static constexpr size_t defaultBudgetBytes = size_t{48} << 20;
        size_t residentBytes = 0, peakBytes = 0, budgetBytes = 0, released = 0;
        size_t textPeakBytes = 0; // rendered strings, kept to a budget of their own
    };
    void setTextures(const Textures& textures) { textures_ = textures; }
    size_t frames() const { return samples_.size(); }
    // Once per new scene: "scene NAME ready at T ms", T since the process started; else empty.
    std::string sceneShown(std::string_view scene);
    // The table printed at the exit: frames, then mean and p95 per phase in ms, peak memory, and
    // the textures' peak against their budget when they were set.
    std::string report() const;

    // The mean and 95th percentile (nearest rank) of values, 0 for none.
    static double mean(std::vector<double> values);
    static double p95(std::vector<double> values);
    // Milliseconds since the process started (Linux: to the kernel's 10 ms clock ticks), else
    // since the first call.
    static double sinceProcessStartMs();
    // The process's peak resident memory in MB.
    static double peakResidentMb();

private:
    std::vector<Sample> samples_;
    std::string lastScene_;
    std::optional<Textures> textures_;
};

} // namespace pp
