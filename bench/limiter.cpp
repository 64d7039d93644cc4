// The master limiter on one device buffer: 1,024 stereo frames of a loud sum (target: at most
// 0.1 ms, a fiftieth of the 23 ms the buffer lasts, since it runs on the sound device's thread).
#include "platform/soft_limiter.h"

#include <benchmark/benchmark.h>
#include <cmath>
#include <vector>

namespace {

void BM_LimitOneBuffer(benchmark::State& state) {
    pp::SoftLimiter limiter(44100, 2);
    std::vector<float> source(2048);
    for (size_t i = 0; i < source.size(); ++i)
        source[i] = 2.0f * std::sin(0.0627f * static_cast<float>(i / 2));
    std::vector<float> buffer(source.size());
    for (auto _ : state) {
        buffer = source;
        limiter.process(buffer.data(), buffer.size() / 2);
        benchmark::DoNotOptimize(buffer.data());
    }
}
BENCHMARK(BM_LimitOneBuffer)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
