/*
 * Treats the saved keys as the one source of truth: a press reads the key, passes the opposite
 * state to the sound manager, which saves it, and then redraws both rows from the store.
 */
#include "shell/settings.h"

#include "shell/saved_keys.h"
#include "shell/sound_manager.h"

namespace pp {

namespace {
void show(Image* picture, const std::vector<Sprite>& sprites, bool muted, bool nativeSize) {
    if (!picture || sprites.size() < 2) return;
    picture->sprite = sprites[muted ? 0 : 1];
    if (nativeSize) picture->setNativeSize();
}
} // namespace

void Settings::onEnable() {
    showSaved();
}

void Settings::showSaved() {
    // Just the value 1 means muted, so a missing key, which reads as 0, counts as playing.
    bool soundMuted = SavedKeys::Sound.read(prefs()) == 1, musicMuted = SavedKeys::Music.read(prefs()) == 1;
    show(SoundButton, OnOff, soundMuted, true);
    show(MusicButton, OnOff, musicMuted, true);
    show(SoundIcon, SoundIcons, soundMuted, false);
    show(MusicIcon, MusicIcons, musicMuted, false);
    soundCheck = !soundMuted;
    musicCheck = !musicMuted;
}

void Settings::start() {
    // The saved state goes to the sound manager once, as the popup first shows.
    SoundManager* sm = SoundManager::Instance;
    // Without a sound manager the switches still show the saved state, since onEnable draws it by
    // itself.
    if (!sm) return;
    sm->SoundOff(SavedKeys::Sound.read(prefs()) == 1);
    sm->MusicOff(SavedKeys::Music.read(prefs()) == 1);
    showSaved();
}

void Settings::Sound() {
    SoundManager* sm = SoundManager::Instance;
    if (!sm) return;
    sm->PlaySound(Sfx::Click);
    // A saved 1 gives false and any other value gives true. This must come before showSaved, which
    // reads the key back.
    sm->SoundOff(SavedKeys::Sound.read(prefs()) != 1);
    showSaved();
}

void Settings::Music() {
    SoundManager* sm = SoundManager::Instance;
    if (!sm) return;
    sm->PlaySound(Sfx::Click);
    sm->MusicOff(SavedKeys::Music.read(prefs()) != 1);
    showSaved();
}

} // namespace pp
