// The workshop's costs. WorkshopAirGunFrame: one frame of the shop's workshop at 540 x 960 with the
// software renderer while the air gun blows over the wet case (its particles, the filling bar and
// the fading sheen all live); target 4 ms of CPU. CleaningVisit: the QA script of a whole shop visit
// (home panel, making line, the three cleaning stages, four stations, Done, the hand-over) played
// headless; its "speed" counter is played seconds per real second, target 1000 or more.
// DecoratedVisit: the same for the visit that uses every station and places a sticker, a diamond
// and a keychain; the same target.
// FabricStep: one physics step of the workshop while the cutter runs along the cut line (the 100
// armed dots and the blade) against FabricStepIdle, the same step with the fabric page open and
// the line not armed yet; the difference is the fabric's cost, target 0.1 ms or less.
#include "content/scenes.h"
#include "platform/asset_catalog.h"
#include "platform/headless/harness.h"
#include "platform/physics_world.h"
#include "platform/sdl/screenshot.h"
#include "play_script.h"
#include "workshop/cutter.h"
#include "workshop/left_menu_level2.h"

#include <benchmark/benchmark.h>
#include <chrono>
#include <fstream>
#include <sstream>

namespace {

using namespace pp;

const std::string menu = "Canvas/Workshop/LeftMenuLevel2/";
const std::string classic = "Canvas/Workshop/GamePlay/Case/Case0";

void WorkshopAirGunFrame(benchmark::State& state) {
    Harness h(registerScenes);
    h.engine().screen().width = 540;
    h.engine().screen().height = 960;
    h.load("SimpleMode");
    h.seconds(1);
    // Straight to the air-gun stage, held over the wet case.
    LeftMenuLevel2::Instance->CurrentButton = 2;
    LeftMenuLevel2::Instance->EnableButton();
    h.seconds(0.5);
    h.tap(menu + "Button[2]");
    h.seconds(0.8);
    h.press("AirGun");
    h.move(classic + "/Wet", {175, -40}, 10);
    h.seconds(0.5);
    OffscreenRenderer renderer(assets(), 540, 960);
    renderer.render(h.engine().drawList());
    for (auto _ : state) {
        h.frames(1);
        renderer.render(h.engine().drawList());
    }
    h.release();
}
BENCHMARK(WorkshopAirGunFrame)->Unit(benchmark::kMillisecond);

void fabricStep(benchmark::State& state, bool cutting) {
    Harness h(registerScenes, Engine::fixedStep);
    h.load("SimpleMode");
    h.seconds(1);
    LeftMenuLevel2::Instance->CurrentButton = 3;
    LeftMenuLevel2::Instance->EnableButton();
    h.seconds(0.5);
    h.tap(menu + "Button[3]");
    h.seconds(0.8);
    const std::string work = "Canvas/Workshop/GamePlay/FabricWork/";
    if (cutting) {
        h.press(work + "DragFabric");
        h.move(classic, {}, 20);
        h.release();
        h.seconds(0.7);
        h.press(work + "Cutter");
        h.move(classic + "/Fabrics/PlacedFabric/Dots/Dot[2]", {}, 16);
        h.follow(work + "Cutter", 1);
        if (!Cutter::Instance->Colliderenable) state.SkipWithError("the cutter did not dock");
    }
    PhysicsWorld& world = h.engine().physics();
    for (auto _ : state)
        world.fixedStep(Engine::fixedStep);
    state.counters["trigger pairs"] = static_cast<double>(world.contactCount());
    if (cutting) h.release();
}
void FabricStep(benchmark::State& state) {
    fabricStep(state, true);
}
void FabricStepIdle(benchmark::State& state) {
    fabricStep(state, false);
}
BENCHMARK(FabricStep)->Unit(benchmark::kMicrosecond);
BENCHMARK(FabricStepIdle)->Unit(benchmark::kMicrosecond);

void CleaningVisit(benchmark::State& state) {
    bench::playScript(state, "cleaning_visit.pps");
}
BENCHMARK(CleaningVisit)->Unit(benchmark::kMillisecond)->Iterations(5);

void DecoratedVisit(benchmark::State& state) {
    bench::playScript(state, "decorate_visit.pps");
}
BENCHMARK(DecoratedVisit)->Unit(benchmark::kMillisecond)->Iterations(5);

} // namespace

BENCHMARK_MAIN();
