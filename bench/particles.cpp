// One update of an emitter with 1,000 live particles (target: at most 0.2 ms), with colour and
// size over lifetime on, as the game's sprays use them.
#include <benchmark/benchmark.h>

#include <cmath>

#include "platform/particle_system.h"

namespace {

pp::ParticleSettings spray() {
    pp::ParticleSettings s;
    s.looping = true;
    s.duration = 1;
    s.startLifetime = {1.5f, 2.5f};
    s.startSpeed = {2, 4};
    s.startSize = {0.1f, 0.3f};
    s.startRotation = {0, 360};
    s.rotationSpeed = {-90, 90};
    s.gravityModifier = 0.3f;
    s.shape = pp::EmitterShape::Cone;
    s.colorOverLifetime.colorKeys = {{0, {1, 0.4f, 0.6f, 1}}, {0.5f, {1, 1, 1, 1}}, {1, {0.4f, 0.6f, 1, 1}}};
    s.colorOverLifetime.alphaKeys = {{0, 0}, {0.1f, 1}, {0.8f, 1}, {1, 0}};
    s.sizeOverLifetime.keys = {{0, 0.5f}, {1, 1.5f}};
    s.maxParticles = 1000;
    s.rateOverTime = 500; // with lifetimes near 2 s the pool stays full
    return s;
}

void BM_Update1000(benchmark::State& state) {
    pp::ParticleSystem ps(spray(), 7);
    ps.play();
    for (int i = 0; i < 300; ++i) ps.update(1.0f / 60, {0, 0}, 0);
    float t = 0;
    for (auto _ : state) {
        t += 1.0f / 60;
        ps.update(1.0f / 60, {std::sin(t), 0}, 0);
        benchmark::DoNotOptimize(ps.particles().data());
    }
    state.counters["live"] = static_cast<double>(ps.particleCount());
}
BENCHMARK(BM_Update1000)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
