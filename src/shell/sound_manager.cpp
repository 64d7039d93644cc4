/*
 * Routes sound to three outputs and keeps their mute flags in step with the saved choices. awake
 * finds the outputs and mutes them from the store, start repeats this through the saving setters,
 * and later changes go through SoundOff and MusicOff.
 */
#include "shell/sound_manager.h"

#include "platform/entry.h"
#include "platform/prefs.h"
#include "platform/single_instance.h"
#include "shell/saved_keys.h"

namespace pp {

void SoundManager::awake() {
    // If the claim fails, the outputs stay null and the methods that use them skip them.
    if (!claimSingleInstance(Instance, this)) return;
    effects_ = get<AudioSource>();
    const auto& children = object().children();
    if (children.size() > 0) music_ = children[0]->get<AudioSource>();
    // A ToolSound that is already assigned wins over the second child.
    if (!ToolSound && children.size() > 1) ToolSound = children[1];
    if (ToolSound) tool_ = ToolSound->get<AudioSource>();
    // Music that starts with the scene stays silent until the saved choice is known: apply it now,
    // before anything plays, without writing it back (start does that).
    if (music_) music_->setMuted(SavedKeys::Music.read(prefs()) == 1);
    bool effectsMuted = SavedKeys::Sound.read(prefs()) == 1;
    if (effects_) effects_->setMuted(effectsMuted);
    if (tool_) tool_->setMuted(effectsMuted);
}

void SoundManager::start() {
    SoundOff(SavedKeys::Sound.read(prefs()) == 1);
    MusicOff(SavedKeys::Music.read(prefs()) == 1);
}

void SoundManager::PlaySound(int i) {
    const AudioClip* clip = entry(SoundClips, i, "no sound effect has index");
    if (clip && effects_) effects_->playOneShot(*clip);
}

void SoundManager::SoundOff(bool val) {
    // The choice is saved and flushed even when no output exists to mute.
    SavedKeys::Sound.write(prefs(), val ? 1 : 0);
    prefs().flush();
    if (effects_) effects_->setMuted(val);
    if (tool_) tool_->setMuted(val);
}

void SoundManager::MusicOff(bool val) {
    SavedKeys::Music.write(prefs(), val ? 1 : 0);
    prefs().flush();
    if (music_) music_->setMuted(val);
}

void SoundManager::ResetToolSound() {
    if (!tool_) return;
    tool_->loop = false;
    // Dropping the clip and the loop flag leaves nothing of the old sound for the next user of the
    // channel.
    tool_->clip = {};
    tool_->stop();
}

} // namespace pp
