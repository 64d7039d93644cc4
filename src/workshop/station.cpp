/*
 * Draws the item buttons' normal, chosen and first-shown looks, and counts a station's first use.
 * DisableAnim is the base state that the other two looks build on.
 */
#include "workshop/station.h"

#include "platform/entry.h"
#include "shell/game_manager.h"
#include "workshop/item_buttons.h"

namespace pp {

namespace {
const Sprite* border(const std::vector<Sprite>& frames, int i) {
    return entry(frames, i, "the station has no frame");
}
} // namespace

void Station::DisableAnim() {
    const Sprite* normal = border(Border, 0);
    for (Object* b : Buttons) {
        setItemOpacity(b, 0.5f);
        setIconAnimation(b, false, true);
        if (normal) setItemFrame(b, *normal);
    }
}

// An index without a button changes nothing, so after DisableAnim every button stays dimmed.
void Station::SelectButton(int i) {
    Object* b = entry(Buttons, i, "the station has no item button");
    if (!b) return;
    if (const Sprite* selected = border(Border, 1)) setItemFrame(b, *selected);
    setItemOpacity(b, 1);
    setIconAnimation(b, true);
}

void Station::HighlightFirst() {
    DisableAnim();
    if (Buttons.empty()) return;
    setItemOpacity(Buttons[0], 1);
    setIconAnimation(Buttons[0], true);
}

// The flag falls before the count rises, so a station adds at most 1 while a stays false.
void Station::firstUse() {
    if (!a) return;
    a = false;
    if (GameManager::Instance) ++GameManager::Instance->Count;
}

} // namespace pp
