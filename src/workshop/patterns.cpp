/*
 * Swaps the pattern shown over the chosen case. EnablePattern checks the choice, hides the old
 * pattern, marks the button and shows the new one, then holds check false until settle() ends the
 * busy time.
 */
#include "workshop/patterns.h"

#include "ads/interstitial_manager.h"
#include "platform/entry.h"
#include "platform/object_helpers.h"
#include "shell/game_manager.h"
#include "shell/sounds.h"

#include <algorithm>

namespace pp {

Object* Patterns::holder() const {
    const int shape = GameManager::Instance ? GameManager::Instance->CaseSelect : 0;
    return entry(Pattern, shape, "the pattern station has no holder for case shape");
}

void Patterns::start() {
    if (Object* h = holder()) h->setShown(true);
}

void Patterns::DisablePattern() {
    Object* h = holder();
    if (!h) return;
    const auto& children = h->children();
    // A holder with four children gives n = 4; one with nine gives 6, leaving the extra children
    // untouched.
    const size_t n = std::min(children.size(), static_cast<size_t>(patterns));
    for (size_t k = 0; k < n; ++k)
        children[k]->setShown(false);
}

void Patterns::EnablePattern(int i) {
    if (!check) return;
    Object* h = holder();
    // A holder with fewer patterns than buttons: the missing ones are no choice.
    if (!h || i < 0 ||
        static_cast<size_t>(i) >= std::min(h->children().size(), static_cast<size_t>(patterns)))
        return;
    DisablePattern();
    // Must come before firstUse(), which clears a: the click belongs to the station's first
    // choice, and later ones play just the sparkle.
    if (a) playSfx(Sfx::Click);
    firstUse();
    // Resets all the buttons first, because SelectButton changes only the chosen one.
    DisableAnim();
    check = false;
    SelectButton(i);
    Object* pattern = h->children()[static_cast<size_t>(i)];
    pattern->setShown(true);
    restartClip(pattern, "Show");
    playSfx(Sfx::Sparkle);
    startRoutine(settle());
}

Routine Patterns::settle() {
    co_await wait(busySeconds);
    check = true;
}

void Patterns::onDisable() {
    if (interstitialManager::instance) interstitialManager::instance->showInterstitial_Pause(false);
}

} // namespace pp
