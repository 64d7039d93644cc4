/*
 * Checks the store's health on each update and shows one notice at a time, until both have been
 * said.
 */
#include "shell/save_notice.h"

#include "platform/prefs.h"
#include "platform/single_instance.h"
#include "shell/toast.h"

namespace pp {

void SaveNotice::awake() {
    claimSingleInstance(Instance, this);
}

void SaveNotice::update() {
    if (unreadableSaid_ && notSavingSaid_) return;
    if (!Toast::Instance || Toast::Instance->Showing()) return;
    const PrefsHealth health = prefs().health();
    // With both troubles present the unreadable notice goes first, and the other waits until the
    // toast is free again.
    if (health.unreadable && !unreadableSaid_) {
        unreadableSaid_ = true;
        Toast::Instance->Show(UnreadableText, Seconds);
    } else if (!health.saving && !notSavingSaid_) {
        notSavingSaid_ = true;
        Toast::Instance->Show(NotSavingText, Seconds);
    }
}

} // namespace pp
