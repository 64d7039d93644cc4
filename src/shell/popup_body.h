#pragma once
// A popup object's animated body is one of its children (the second in menus and play scenes,
// behind the shade): these restart one of its preset animations by id.
#include <string_view>

namespace pp {

class Object;

// Restarts animation id on popup's child at bodyIndex; false when there is no such child or
// animation (the popup then stays as it is).
bool restartOnBody(Object* popup, std::string_view id, int bodyIndex = 1);
// Shows the popup and restarts id ("Open") on its body.
void showPopup(Object* popup, std::string_view id, int bodyIndex = 1);

} // namespace pp
