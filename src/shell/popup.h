#pragma once
// Every popup of the game has one shape: the popup object fills the screen, its first child is a
// shade that takes the touches behind it, and its second child is the body, whose preset
// animations open it ("Open") and close it ("Close" or "Back", which end by hiding the popup).
// content/widgets builds them that way (popupWidget).
#include <string_view>

namespace pp {

class Object;

// The popup's body, or null when it has none.
Object* popupBody(Object* popup);
// Shows the popup and restarts "Open" on its body.
void openPopup(Object* popup);
// Restarts the closing animation id on the body; the animation hides the popup. A popup without a
// body (or without that animation) stays as it is.
void closePopup(Object* popup, std::string_view id = "Close");

} // namespace pp
