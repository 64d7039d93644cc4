/*
 * Types a text into textBox from a routine that measures each character's due time against the
 * clock. AutoType stops the earlier routine before it touches the box. From then on the new
 * routine only appends.
 */
#include "shell/auto_typer.h"

#include "platform/audio_source.h"
#include "platform/time.h"
#include "platform/utf8.h"
#include "shell/sounds.h"

namespace pp {

namespace {
constexpr double slack = 1e-6; // as the routine waits compare
} // namespace

void AutoTyper::AutoType(std::string_view Text) {
    stopRoutines(); // the typing under way, if any: its one routine
    std::string typed = Text.empty() ? std::string("Empty") : std::string(Text);
    if (!textBox) return;
    if (!activeAndEnabled()) {
        textBox->text = typed;
        return;
    }
    textBox->text.clear();
    startRoutine(typing(std::move(typed)));
}

Routine AutoTyper::typing(std::string typed) {
    const double start = time().time;
    // points looks into typed, which is a by-value parameter and so stays alive in the coroutine
    // across the waits.
    Utf8CodePoints points(typed);
    auto next = points.begin();
    int k = 0; // characters typed so far
    auto due = [&](int character) { return start + secondsPerCharacter * character; };
    while (next != points.end()) {
        if (double left = due(k + 1) - time().time; left > slack) co_await wait(left);
        std::string arrived;
        do {
            arrived += *next;
            ++next;
            ++k;
        } while (next != points.end() && due(k + 1) <= time().time + slack);
        click();
        textBox->text += arrived;
    }
}

void AutoTyper::click() {
    auto* out = textBox->object().get<AudioSource>();
    if (!out) return;
    out->setMuted(soundEffectsMuted());
    out->play();
}

} // namespace pp
