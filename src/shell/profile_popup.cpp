/*
 * Moves between the profile popup's pages by restarting a closing clip and leaving the next step
 * to a delayed routine. Opening, changing page and closing each stop the pending routine, so at
 * most one delayed step is waiting. previous changes at once, ahead of the page itself.
 */
#include "shell/profile_popup.h"

#include "platform/entry.h"
#include "platform/object.h"
#include "platform/object_helpers.h"

namespace pp {

Object* ProfilePopup::page(int i) const {
    return entry(PopupProfile, i, "the profile popup has no page");
}

void ProfilePopup::Open() {
    stopRoutines();
    for (size_t i = 0; i < PopupProfile.size(); ++i)
        if (PopupProfile[i]) PopupProfile[i]->setShown(i == 0);
    previous = 0;
    object().setShown(true);
    restartClip(page(0), "Open");
}

void ProfilePopup::changeTo(int i) {
    Object* next = page(i);
    if (!next) return;
    if (previous >= 0 && static_cast<size_t>(previous) < PopupProfile.size())
        restartClip(PopupProfile[static_cast<size_t>(previous)], "Close");
    stopRoutines(); // the older change's show, if it is still pending
    startRoutine(showLater(next));
    previous = i;
}

void ProfilePopup::EnablePopup(int i) {
    // previous may name a page still waiting to appear; asking for it again does not restart its
    // wait.
    if (i == previous) return;
    changeTo(i);
}

void ProfilePopup::Close() {
    changeTo(0);
}

void ProfilePopup::CloseAllPopup() {
    restartClip(page(0), "Close");
    // Cancels a page still waiting to appear, which could otherwise open while the popup is
    // closing.
    stopRoutines();
    startRoutine(hideLater());
}

Routine ProfilePopup::showLater(Object* next) {
    co_await wait(pageChangeSeconds);
    next->setShown(true);
    restartClip(next, "Open");
}

Routine ProfilePopup::hideLater() {
    co_await wait(pageChangeSeconds);
    object().setShown(false);
    // Calling an empty std::function throws, so the callback is tested first.
    if (onClosed) onClosed();
}

} // namespace pp
