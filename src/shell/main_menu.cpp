/*
 * Fills the menu's name, picture and flag from the saved preferences, skipping a widget that is
 * not set.
 */
#include "shell/main_menu.h"

#include "platform/prefs.h"
#include "shell/profle.h"
#include "shell/saved_keys.h"

namespace pp {

void showSavedPicture(Image* image, const std::vector<Sprite>& sprites, const IntKey& key,
                      const Prefs& prefs) {
    // An empty list has no first entry to fall back on, so it must leave before the indexing.
    if (!image || sprites.empty()) return;
    image->sprite = sprites[static_cast<size_t>(key.readIndex(prefs, static_cast<int>(sprites.size())))];
    // Comes after the assignment because the size is taken from the new sprite.
    image->setNativeSize();
}

void MainMenu::Refresh() {
    if (Name) Name->text = Profle::CleanName(SavedKeys::ProfileName.read(prefs()));
    showSavedPicture(DisplayPic, ProfileImgs, SavedKeys::Picture, prefs());
    showSavedPicture(DisplayFlag, Flag, SavedKeys::Flag, prefs());
}

} // namespace pp
