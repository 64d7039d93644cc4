/*
 * Chooses a voice clip by a saved gender when the object is enabled, and plays it through the
 * given audio source.
 */
#include "shop/male_female.h"

#include "platform/audio_source.h"
#include "shell/saved_keys.h"
#include "shell/sounds.h"

namespace pp {

void maleFemale::onEnable() {
    const IntKey* key = user ? &SavedKeys::userGender : customer ? &SavedKeys::customerGender : nullptr;
    if (!key || !audioObj || soundEffectsMuted()) return;
    const int gender = key->read(prefs());
    if (gender != 0 && gender != 1) return;
    audioObj->clip = gender == 0 ? female : male;
    audioObj->play();
}

} // namespace pp
