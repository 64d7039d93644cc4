/*
 * Finds a popup's body as its second child and restarts the opening and closing clips on it.
 */
#include "shell/popup.h"

#include "platform/object.h"
#include "platform/object_helpers.h"

namespace pp {

Object* popupBody(Object* popup) {
    if (!popup || popup->children().size() < 2) return nullptr;
    return popup->children()[1];
}

void openPopup(Object* popup) {
    if (!popup) return;
    popup->setShown(true);
    restartClip(popupBody(popup), "Open");
}

void closePopup(Object* popup, std::string_view id) {
    // A null popup or a missing body reaches restartClip as null.
    restartClip(popupBody(popup), id);
}

} // namespace pp
