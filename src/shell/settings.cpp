#include "shell/settings.h"

#include "shell/saved_keys.h"
#include "shell/sound_manager.h"

namespace pp {

namespace {
void showSwitch(Image* picture, const std::vector<Sprite>& sprites, bool muted) {
    if (!picture || sprites.size() < 2) return;
    picture->sprite = sprites[muted ? 0 : 1];
    picture->setNativeSize();
}
} // namespace

void Settings::start() {
    // Each check holds the current state, so these calls re-apply it and show it.
    soundCheck = SavedKeys::Sound.read(prefs()) == 1;
    musicCheck = SavedKeys::Music.read(prefs()) == 1;
    Sound();
    Music();
}

void Settings::Sound() {
    SoundManager* sm = SoundManager::Instance;
    if (!sm) return;
    sm->PlaySound(Sfx::Click);
    sm->SoundOff(soundCheck);
    showSwitch(SoundButton, OnOff, soundCheck);
    soundCheck = !soundCheck;
}

void Settings::Music() {
    SoundManager* sm = SoundManager::Instance;
    if (!sm) return;
    sm->PlaySound(Sfx::Click);
    sm->MusicOff(musicCheck);
    showSwitch(MusicButton, OnOff, musicCheck);
    musicCheck = !musicCheck;
}

} // namespace pp
