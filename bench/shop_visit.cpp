// An ordinary customer's visit, headless, from the main menu to the next customer: the walk-in
// and the order dialogue, OK, the case choice, the making line, the three cleaning stages, four
// stations, Done, the hand-over, every coin into the till, the drawer shut, the tip and the
// walk-away. Counters: the simulated seconds of one visit, its wall time, and their ratio
// (target: at least 1000 times real time).
#include "content/scenes.h"
#include "platform/headless/harness.h"
#include "platform/prefs.h"
#include "shop/order_values.h"

#include <benchmark/benchmark.h>
#include <chrono>
#include <cstdio>
#include <string>

namespace {

using namespace pp;

const std::string menu = "Canvas/Workshop/LeftMenuLevel2/";
const std::string caseZero = "Canvas/Workshop/GamePlay/Case/Case0";
const std::string till = "Canvas/Workshop/CustomerScene/";

// Each step a tap, drag, press, move or wait; false when a control could not be reached.
struct Visit {
    Harness h{registerScenes};
    bool ok = true;
    void tap(const std::string& path) { ok = ok && h.tap(path); }
    void drag(const std::string& from, const std::string& to) { ok = ok && h.drag(from, to); }
    void wait(double s) { h.seconds(s); }

    void play() {
        h.engine().prefs().setInt("Val", 1);
        h.load("MainMenu");
        h.frames(2);
        tap("Canvas/Home/Play");
        tap("SimpleMode");
        // This customer orders the classic case with the first of every item, which the visit makes.
        Order_Values& order = *Order_Values::instance;
        order._pouch = order._pouch_bg = order._sticker = order._diamond = order._keychain = 0;
        wait(14.5);
        tap("OK");
        wait(5.6);
        tap("RewardBtn");
        wait(4.1);
        tap("Case0");
        wait(4.2);
        line();
        wait(1);
        clean();
        station(4, "ColorPaint/Button[2]");
        station(5, "GradientColors/Button[1]");
        station(6, "Glitter/Button[0]");
        station(7, "Patterns/Button[1]");
        tap(menu + "DoneButton");
        wait(10.3);
        tap(till + "PhoneButton");
        wait(1.7);
        tap(till + "Drawer_Btn");
        for (const char* value : {"10", "10", "10", "10", "10", "50", "100", "100"})
            drag(till + "Coins/" + value, till + "Drawer_Open/" + value);
        wait(5.5);
        tap(till + "Drawer_Btn");
        wait(5.5);
        tap(till + "Tip");
        wait(2.5);
        ok = ok && h.scenes().activeName() == "MainMenu";
    }
    void line() {
        tap("Bowl");
        wait(8);
        tap("Door");
        drag("Pot", "Oven");
        tap("Door");
        tap("OvenButton");
        wait(11.5);
        tap("Door");
        drag("Pot", "DropPot");
        tap("Door");
        wait(4.2);
        tap("LiquidPot");
        wait(2.6);
        tap("Head");
        wait(12);
        tap("Head");
        wait(0.7);
        tap("CaseMake");
        wait(3.5);
    }
    void clean() {
        tap(menu + "Button[0]");
        wait(0.6);
        ok = ok && h.press("Cleaner");
        for (int s = 0; s < 7; ++s) {
            ok = ok && h.move(caseZero + "/Spots/Water[" + std::to_string(s) + "]", {60, -120}, 10);
            wait(0.4);
        }
        ok = ok && h.release();
        wait(2);
        tap(menu + "Button[1]");
        wait(1);
        ok = ok && h.press("Towel");
        for (float y : {45.0f, -55.0f})
            for (int sweep = 0; sweep < 6; ++sweep)
                ok = ok && h.move(caseZero, {-340, y}, 8) && h.move(caseZero, {280, y}, 8);
        ok = ok && h.release();
        wait(1.5);
        tap(menu + "Button[2]");
        wait(0.8);
        ok = ok && h.press("AirGun") && h.move(caseZero + "/Wet", {175, -40}, 10);
        wait(10.5);
        ok = ok && h.release();
        wait(1.5);
    }
    // Station button b (4 paint, 5 gradient, 6 glitter, 7 patterns) and one choice on its page.
    void station(int b, const std::string& choice) {
        tap(menu + "Button[" + std::to_string(b) + "]");
        wait(0.8);
        tap("Canvas/Workshop/UI/BottomMenu/Scroll/" + choice);
        wait(0.8);
        tap("BackButton");
        wait(0.8);
    }
};

void ShopVisitMenuToNextCustomer(benchmark::State& state) {
    double simulated = 0, wall = 0;
    int visits = 0;
    for (auto _ : state) {
        Visit v;
        const auto began = std::chrono::steady_clock::now();
        v.play();
        wall += std::chrono::duration<double>(std::chrono::steady_clock::now() - began).count();
        simulated += v.h.engine().time().time;
        ++visits;
        if (!v.ok) state.SkipWithError(v.h.lastError().c_str());
    }
    state.counters["simulated_s"] = simulated / visits;
    state.counters["wall_s"] = wall / visits;
    state.counters["ratio"] = simulated / wall;
    std::printf("one visit: %.1f s simulated in %.3f s of wall time, %.0f x real time\n", simulated / visits,
                wall / visits, simulated / wall);
}
BENCHMARK(ShopVisitMenuToNextCustomer)->Unit(benchmark::kMillisecond)->Iterations(5);

} // namespace

BENCHMARK_MAIN();
