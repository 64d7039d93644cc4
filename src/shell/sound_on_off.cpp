#include "shell/sound_on_off.h"

#include "shell/saved_keys.h"
#include "shell/sound_manager.h"

namespace pp {

void SoundOnOff::start() {
    val = SavedKeys::Sound.read(prefs()) == 1;
    Sounds();
}

void SoundOnOff::Sounds() {
    SoundManager* sm = SoundManager::Instance;
    if (!sm) return;
    sm->PlaySound(Sfx::Click);
    sm->SoundOff(val);
    if (Sound && Button.size() >= 2) Sound->sprite = Button[val ? 1 : 0];
    val = !val;
}

} // namespace pp
