/*
 * Swaps the pages of the option bar and handles the way back to the left menu. ChangeMenu records
 * the page in previous, which the next change and the delayed hide after GoBack use to find it.
 */
#include "workshop/botom_bar_level2.h"

#include "platform/entry.h"
#include "platform/object_helpers.h"
#include "platform/scroll_view.h"
#include "shell/sound_manager.h"
#include "workshop/left_menu_level2.h"

namespace pp {

void BotomBarLevel2::ChangeMenu(int i) {
    Object* page = entry(BottomMenu, i, "the bottom bar has no page");
    if (!page) return;
    // Before the first change previous is only its initial 0. Hiding comes before showing, so
    // picking the same page again leaves it visible.
    if (first)
        if (Object* shown = entry(BottomMenu, previous, "the bottom bar has no page")) shown->setShown(false);
    first = true;
    page->setShown(true);
    if (Scroll) Scroll->setContent(page);
    previous = i;
}

void BotomBarLevel2::GoBack() {
    playSfx(Sfx::Click);
    if (SoundManager::Instance) SoundManager::Instance->ResetToolSound();
    if (LeftMenuLevel2::Instance) LeftMenuLevel2::Instance->click = true;
    restartClip(&object(), "Close");
    restartClip(LeftMenu, "Open");
    for (Object* back : BackButton)
        if (back && back->shownInHierarchy()) restartClip(back, "Close");
    startRoutine(hidePage());
}

Routine BotomBarLevel2::hidePage() {
    co_await wait(0.5);
    if (Object* shown = entry(BottomMenu, previous, "the bottom bar has no page")) shown->setShown(false);
}

} // namespace pp
