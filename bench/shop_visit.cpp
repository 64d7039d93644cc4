// Whole visits played headless from the main menu, measured by their "speed" counter: played
// seconds per real second, target 1000 or more. ShopVisit: the QA script of a customer's visit
// (shop_visit.pps: the walk-in and the order, the making line, the three cleaning stages, five
// stations, Done, the hand-over, every coin into the till, the tip and the next customer walking
// in). ContestVisit: the QA script of a whole contest (contest_match.pps: the bid,
// the rival draw, the making line, the three cleaning stages, five stations against the clock, the
// hand-in, the versus screen and the win popup with its prize, then home), with its fixed seed.
#include "play_script.h"

namespace {

using pp::bench::playScript;

void ShopVisit(benchmark::State& state) {
    playScript(state, "shop_visit.pps", "MainMenu", 7);
}
BENCHMARK(ShopVisit)->Unit(benchmark::kMillisecond)->Iterations(5);

void ContestVisit(benchmark::State& state) {
    playScript(state, "contest_match.pps", "MainMenu", 7);
}
BENCHMARK(ContestVisit)->Unit(benchmark::kMillisecond)->Iterations(5);

} // namespace

BENCHMARK_MAIN();
