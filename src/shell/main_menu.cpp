#include "shell/main_menu.h"

#include "platform/prefs.h"
#include "shell/profle.h"
#include "shell/saved_keys.h"

namespace pp {

namespace {
void show(Image* image, const std::vector<Sprite>& sprites, const IntKey& key, const Prefs& prefs) {
    if (!image || sprites.empty()) return;
    image->sprite = sprites[static_cast<size_t>(key.readIndex(prefs, static_cast<int>(sprites.size())))];
    image->setNativeSize();
}
} // namespace

void MainMenu::Refresh() {
    if (Name) Name->text = Profle::CleanName(SavedKeys::ProfileName.read(prefs()));
    show(DisplayPic, ProfileImgs, SavedKeys::Picture, prefs());
    show(DisplayFlag, Flag, SavedKeys::Flag, prefs());
}

} // namespace pp
