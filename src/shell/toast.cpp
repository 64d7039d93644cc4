/*
 * Shows one note at a time, with a coroutine driving its whole life in real time, so a paused game
 * clock doesn't hold it up.
 */
#include "shell/toast.h"

#include "platform/time.h"

#include <algorithm>

namespace pp {

void Toast::awake() {
    setInstance(Instance, this);
    note_ = object().children().empty() ? nullptr : object().children()[0];
    group_ = note_ ? note_->get<CanvasGroup>() : nullptr;
    if (note_) note_->setShown(false);
}

void Toast::Show(std::string text, float seconds) {
    if (!note_) return;
    if (Message) Message->text = std::move(text);
    // The old note's routine must end first, or it would go on changing the alpha and hide the new
    // note early.
    stopRoutines();
    note_->setShown(true);
    startRoutine(run(seconds > 0 ? seconds : Seconds));
}

bool Toast::Showing() const {
    return note_ && note_->shownSelf();
}

Routine Toast::run(float seconds) {
    constexpr float fade = 0.18f;
    for (float t = 0; t < fade; t += static_cast<float>(time().unscaledDeltaTime)) {
        if (group_) group_->alpha = t / fade;
        co_await nextFrame();
    }
    if (group_) group_->alpha = 1;
    // Both fades count towards the total: 2 seconds leave 1.64 at full alpha, and anything under
    // 0.36 leaves no hold.
    co_await waitRealtime(std::max(0.0f, seconds - 2 * fade));
    for (float t = 0; t < fade; t += static_cast<float>(time().unscaledDeltaTime)) {
        if (group_) group_->alpha = 1 - t / fade;
        co_await nextFrame();
    }
    note_->setShown(false);
}

} // namespace pp
