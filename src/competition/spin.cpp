/*
 * Draws a rival at random, writes it to the saved keys and plays the spin that reveals it.
 * onEnable starts WaitSpin, which draws first and then starts two routines that run side by side:
 * one for the strips and the panel change, one for the names. The draw must come before the spin,
 * because the name routine ends by reading the saved name.
 */
#include "competition/spin.h"

#include "platform/object_helpers.h"
#include "platform/random.h"
#include "shell/main_menu.h"
#include "shell/menu_scenes.h"
#include "shell/profle.h"
#include "shell/saved_keys.h"
#include "shell/sounds.h"

#include <algorithm>

namespace pp {

namespace {
constexpr int casePanel = 2;

void showAt(Image* slot, const std::vector<Sprite>& sprites, int i) {
    // An index outside the list leaves the slot with the picture it had.
    if (!slot || i < 0 || i >= static_cast<int>(sprites.size())) return;
    slot->sprite = sprites[static_cast<size_t>(i)];
    slot->setNativeSize();
}
} // namespace

void Spin::onEnable() {
    showSavedPicture(PlayerImg, PicSprites, SavedKeys::Picture, prefs());
    showSavedPicture(PlayerFlag, FlagSprites, SavedKeys::Flag, prefs());
    if (PlayerName) PlayerName->text = Profle::CleanName(SavedKeys::ProfileName.read(prefs()));
    startRoutine(WaitSpin());
}

Routine Spin::WaitSpin() {
    co_await wait(1.5);
    Random_Player_Select();
    RandomSpin();
}

void Spin::Random_Player_Select() {
    // Both ends of each range can be drawn.
    RandomPlayer = random().range(0, drawnPictures);
    RandomFlag = random().range(0, drawnFlags);
    // The smaller bound wins: 14 against 26 names draws 0 to 13, while a list cut to 5 names would
    // draw 0 to 4.
    RandomName = random().range(0, std::min<int>(drawnNames, static_cast<int>(Random_Names.size())));
    SavedKeys::RandomPic.write(prefs(), RandomPlayer);
    SavedKeys::RandomFlag.write(prefs(), RandomFlag);
    // With an empty list no index passes this test, so nothing is indexed and the name saved
    // earlier stays.
    if (RandomName < static_cast<int>(Random_Names.size()))
        SavedKeys::RandomName.write(prefs(), Random_Names[static_cast<size_t>(RandomName)]);
    showAt(Flag, FlagSprites, RandomFlag);
    showAt(Pic, PicSprites, RandomPlayer);
}

void Spin::RandomSpin() {
    startRoutine(PlayerSpin());
    startRoutine(PlayTextAnim());
}

Routine Spin::PlayerSpin() {
    restartClip(PicAnim, "Spin");
    restartClip(FlagAnim, "Spin");
    playSfx(Sfx::SpinWhirr);
    co_await wait(4);
    if (MenuScenes::instance) MenuScenes::instance->ChangeMenu(casePanel);
}

Routine Spin::PlayTextAnim() {
    for (const std::string& name : Random_Names) {
        if (Name) Name->text = name;
        // 26 names at 0.1 s take 2.6 s, inside the 4 s that PlayerSpin waits, so the drawn name
        // stands for about 1.4 s before the panel changes.
        co_await wait(0.1);
    }
    if (Name) Name->text = SavedKeys::RandomName.read(prefs());
}

} // namespace pp
