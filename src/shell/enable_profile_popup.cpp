/*
 * Chooses the saved flag or picture on the profile form again, going by the name of its own
 * object; another name, or no form, changes nothing.
 */
#include "shell/enable_profile_popup.h"

#include "platform/object.h"
#include "shell/profle.h"
#include "shell/saved_keys.h"

namespace pp {

void EnableProfilePopup::selectSaved() {
    Profle* form = Profle::Instance;
    if (!form) return;
    const std::string& page = object().name;
    if (page == "FlagPopup")
        form->ChooseFlag(
            SavedKeys::Flag.readIndex(prefs(), static_cast<int>(form->ProfileFlagSprites.size())));
    else if (page == "PicturePopup")
        form->ChoosePic(
            SavedKeys::Picture.readIndex(prefs(), static_cast<int>(form->ProfilePicSprites.size())));
}

} // namespace pp
