/*
 * Swaps the towel's picture between its two clips. ChangeTowel clears check and change sets it
 * again at its end, so a press in between is dropped.
 */
#include "workshop/towel_menu.h"

#include "platform/entry.h"
#include "platform/image.h"
#include "platform/object_helpers.h"
#include "shell/sounds.h"

namespace pp {

void TowelMenu::ChangeTowel(int i) {
    if (!check) return;
    playSfx(Sfx::Click);
    check = false;
    restartClip(TowelDefault, "Close");
    DisableAnim();
    SelectButton(i);
    startRoutine(change(i));
}

Routine TowelMenu::change(int i) {
    co_await wait(0.5);
    Image* towel = TowelDefault ? TowelDefault->get<Image>() : nullptr;
    // Without a picture the old one stays, but the towel still opens and check still returns.
    if (const Sprite* picture = entry(Towel, i, "the towel choice has no towel"); towel && picture)
        towel->sprite = *picture;
    restartClip(TowelDefault, "Open");
    co_await wait(0.2);
    check = true;
}

} // namespace pp
