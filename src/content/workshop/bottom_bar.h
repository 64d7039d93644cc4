#pragma once
// The workshop's bottom option bar above the banner strip: the shelf, its round back control on
// the left ("BackButton", bound to GoBack) and a sideways scrolling view ("Scroll") that shows one
// page at a time. Pages are made by their stations under `pages` and listed by the scene. The bar
// starts hidden; "Open" and "Close" fade it in and out without hiding it.
#include "platform/ui_builder.h"
#include "workshop/botom_bar_level2.h"

namespace pp::workshop {

struct BottomBarParts {
    BotomBarLevel2* bar = nullptr;
    Node pages; // the scrolling view: the parent of every page
};

BottomBarParts buildBottomBar(Node parent);
// The plain shelf under the air gun's stage, where the bar lies (hidden at start).
Object* buildBottomBack(Node parent);
// An empty page filling the bar's window, hidden until the bar shows it. Its four item slots are
// 200 apart, centred on x = -300, -100, 100 and 300.
Node barPage(Node pages, std::string name);

} // namespace pp::workshop
