#include "shell/sound_on_off.h"

#include "shell/saved_keys.h"
#include "shell/sound_manager.h"

namespace pp {

void SoundOnOff::onEnable() {
    showSaved();
}

void SoundOnOff::showSaved() {
    bool muted = SavedKeys::Sound.read(prefs()) == 1;
    if (Sound && Button.size() >= 2) Sound->sprite = Button[muted ? 1 : 0];
    val = !muted;
}

void SoundOnOff::start() {
    // The saved state goes to the sound manager once, as the switch first shows.
    if (SoundManager* sm = SoundManager::Instance) sm->SoundOff(SavedKeys::Sound.read(prefs()) == 1);
    showSaved();
}

void SoundOnOff::Sounds() {
    SoundManager* sm = SoundManager::Instance;
    if (!sm) return;
    sm->PlaySound(Sfx::Click);
    sm->SoundOff(SavedKeys::Sound.read(prefs()) != 1);
    showSaved();
}

} // namespace pp
