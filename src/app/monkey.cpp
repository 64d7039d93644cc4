/*
 * Plays random input into a running game and watches the frames that follow for two faults: a
 * frame over the CPU limit, and a long stretch with no accepted press in one scene. play() points
 * report_ at its local report and repeats event(), which rolls an action and sends it to the
 * engine's input. Time passes through frames(), which also writes report_->failure; that text is
 * the stop signal for the loops. Random choices are drawn from the single state_, so adding,
 * removing or reordering a draw changes what a seed plays.
 */
#include "app/monkey.h"

#include "platform/button.h"
#include "platform/headless/harness.h"
#include "platform/image.h"
#include "platform/input.h"
#include "platform/local_ad_network.h"
#include "platform/log.h"
#include "platform/math.h"

#include <algorithm>
#include <cstdio>
#include <ctime>

namespace pp {

namespace {
// The calling thread's processor time: sleeping and work on other threads do not count, so a busy
// machine does not make a frame look slow.
double cpuSeconds() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

// Shown objects of the running scene and of the kept ones.
template <class T> std::vector<T*> shownOfType(SceneManager& scenes) {
    std::vector<T*> out;
    if (scenes.active()) scenes.active()->findAllOfType(out, false);
    scenes.kept().findAllOfType(out, false);
    return out;
}
} // namespace

Monkey::Monkey(Harness& harness, std::uint64_t seed) : h_(harness), state_(seed) {}

// splitmix64: the same numbers for a seed on every build and library.
std::uint64_t Monkey::next() {
    std::uint64_t z = (state_ += 0x9e3779b97f4a7c15ULL);
    z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ULL;
    z = (z ^ (z >> 27)) * 0x94d049bb133111ebULL;
    return z ^ (z >> 31);
}

// With n of 1 or less no number is drawn, so a list of one button leaves the sequence where it
// was.
int Monkey::below(int n) {
    return n <= 1 ? 0 : static_cast<int>(next() % static_cast<std::uint64_t>(n));
}

// The top 24 bits are what a float holds exactly, so the largest result is 16777215/16777216; more
// bits could round up to 1.
float Monkey::unit() {
    return static_cast<float>(next() >> 40) / static_cast<float>(1ULL << 24);
}

// A braced list is evaluated left to right, so x is drawn before y with any compiler.
Vec2 Monkey::randomPoint() {
    const Screen& s = h_.engine().screen();
    return {unit() * static_cast<float>(s.width), unit() * static_cast<float>(s.height)};
}

bool Monkey::buttonPoint(Vec2& at) {
    std::vector<Button*> buttons = shownOfType<Button>(h_.scenes());
    std::erase_if(buttons, [](Button* b) { return !b->interactable() || !b->activeAndEnabled(); });
    // Returns before below() and leaves at unset, so the caller must pick another point.
    if (buttons.empty()) return false;
    at = h_.screenPoint(buttons[static_cast<size_t>(below(static_cast<int>(buttons.size())))]->object());
    return true;
}

bool Monkey::shownObjectPoint(Vec2& at) {
    std::vector<Image*> pictures = shownOfType<Image>(h_.scenes());
    if (pictures.empty()) return false;
    at = h_.screenPoint(pictures[static_cast<size_t>(below(static_cast<int>(pictures.size())))]->object());
    return true;
}

// A third of the picks each; a kind with nothing shown falls through to a random point.
Vec2 Monkey::somewhere() {
    Vec2 at;
    const int pick = below(3);
    if (pick == 0 && buttonPoint(at)) return at;
    if (pick == 1 && shownObjectPoint(at)) return at;
    return randomPoint();
}

// Frames run one by one, each watched: its CPU time, and whether the game still answers.
void Monkey::frames(int n) {
    // Once a failure is set, the later frames() calls of the same event run nothing, so the first
    // fault stays the one reported.
    for (int i = 0; i < n && report_->failure.empty(); ++i) {
        const double began = cpuSeconds();
        h_.frames(1);
        const double spent = cpuSeconds() - began;
        const std::string& scene = h_.scenes().activeName();
        if (std::find(report_->scenes.begin(), report_->scenes.end(), scene) == report_->scenes.end())
            report_->scenes.push_back(scene);
        if (spent > frameCpuLimit) {
            char figure[32];
            std::snprintf(figure, sizeof figure, "%.2f", spent);
            report_->failure = "a frame of " + scene + " took " + figure + " s of CPU (event " +
                               std::to_string(report_->events) + ")";
            return;
        }
        const std::uint64_t accepted = h_.engine().input().acceptedPresses();
        if (accepted != acceptedAt_ || scene != stateScene_) {
            // An accepted press or a change of scene starts the quiet count again.
            acceptedAt_ = accepted;
            stateScene_ = scene;
            quietFrames_ = 0;
        } else if (++quietFrames_ * h_.step() >= stuckAfter) {
            // Quiet time is frames times the step: at a step of 0.5 s, the 120th quiet frame
            // reaches 60 s.
            report_->failure = "stuck: " + std::to_string(static_cast<int>(stuckAfter)) + " s in " + scene +
                               " with no press reaching anything that takes it (event " +
                               std::to_string(report_->events) + ")";
        }
    }
}

// A player closes a full-screen ad once its close control shows (and sometimes waits a little).
bool Monkey::closeAd() {
    auto* network = dynamic_cast<LocalAdNetwork*>(&h_.engine().ads());
    if (!network || !network->fullScreenUp()) return false;
    Object* close = network->shownCloseControl();
    // One time in four the ad is left up, and event() goes on to an ordinary action instead.
    if (!close || below(4) == 0) return false;
    const Vec2 at = h_.screenPoint(*close);
    h_.engine().input().pointerDown(0, at);
    frames(1);
    h_.engine().input().pointerUp(0, at);
    frames(1);
    ++report_->adsClosed;
    return true;
}

// A window of any aspect the game supports, from 3:4 to 9:21, as a player turning or resizing it.
void Monkey::resize() {
    Screen& s = h_.engine().screen();
    // Width runs from 360 up to 1440 and height is 4/3 to 7/3 of it; two draws of 0 give 360x480.
    const float width = 360 + unit() * 1080;
    const float tall = 4.0f / 3.0f + unit() * (21.0f / 9.0f - 4.0f / 3.0f);
    s.width = static_cast<int>(width);
    s.height = static_cast<int>(width * tall);
    frames(1);
}

void Monkey::event() {
    ++report_->events;
    if (closeAd()) return;
    Input& input = h_.engine().input();
    const int roll = below(100);
    if (roll < 40) { // a tap, mostly on something that takes it
        Vec2 at;
        // Rolls 0 to 29 aim at a button and 30 to 39 at a random point, which also serves when no
        // button is shown.
        if (roll >= 30 || !buttonPoint(at)) at = randomPoint();
        input.pointerDown(0, at);
        frames(1);
        input.pointerUp(0, at);
        frames(1);
    } else if (roll < 60) { // a drag
        // The declarators run in order, so from is drawn before to.
        const Vec2 from = somewhere(), to = somewhere();
        const int steps = 1 + below(6);
        input.pointerDown(0, from);
        frames(1);
        for (int i = 1; i <= steps; ++i) {
            // The last step has i equal to steps, so the finger is already at to for a frame
            // before it lifts.
            input.pointerMove(0, lerp(from, to, static_cast<float>(i) / static_cast<float>(steps)));
            frames(1);
        }
        input.pointerUp(0, to);
        frames(1);
    } else if (roll < 66) { // a hold, mostly short
        const Vec2 at = somewhere();
        input.pointerDown(0, at);
        // One hold in eight lasts 1 to 150 frames, the others 1 to 20.
        frames(below(8) == 0 ? 1 + below(150) : 1 + below(20));
        input.pointerUp(0, at);
        frames(1);
    } else if (roll < 96) { // a wait: mostly a frame, now and then up to 3 s
        const int most = static_cast<int>(3.0 / h_.step());
        frames(below(10) == 0 ? 1 + below(most) : 1);
    } else if (roll < 99) {
        input.key(Key::Escape);
        frames(1);
    } else {
        resize();
    }
}

MonkeyReport Monkey::play(long n) {
    MonkeyReport report;
    report_ = &report;
    // The warnings and errors, each once: the report lists them, and a repeated or info line
    // would drown it.
    LogTap tap([&report](LogLevel level, std::string_view line) {
        // Returning false keeps the line from being passed on.
        std::vector<std::string>& seen = report.warnings;
        if (level == LogLevel::Info || std::find(seen.begin(), seen.end(), line) != seen.end()) return false;
        seen.emplace_back(line);
        return true;
    });
    // The baseline is taken anew for each play(), but state_ is not: a second play() continues the
    // number sequence.
    acceptedAt_ = h_.engine().input().acceptedPresses();
    stateScene_ = h_.scenes().activeName();
    quietFrames_ = 0;
    if (!stateScene_.empty()) report.scenes.push_back(stateScene_);
    while (report.events < n && report.failure.empty())
        event();
    // The report is a local, so the pointer must not outlast this call.
    report_ = nullptr;
    return report;
}

} // namespace pp
