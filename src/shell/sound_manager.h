#pragma once
// The game's one sound player, kept across scenes. Three outputs: the sound effects (its own), the
// music (first child) and the tool-sound channel (second child, ToolSound), which is muted with the
// sound effects. Both mute choices are saved ("Sound", "Music") and applied again at every launch.
#include "platform/audio_source.h"
#include "platform/class_ref.h"
#include "platform/component.h"
#include "shell/sounds.h"

#include <vector>

namespace pp {

class SoundManager : public Component {
public:
    static inline ClassRef<SoundManager> Instance;

    std::vector<AudioClip> SoundClips;     // sound effects, indexed by Sfx (shell/sounds.h)
    std::vector<AudioClip> ToolSoundClips; // machine and tool clips, indexed by ToolSfx
    Object* ToolSound = nullptr;           // carries the tool-sound channel

    // Plays SoundClips[i] once; overlapping calls overlap. Game code says which: playSfx(Sfx::Click).
    void PlaySound(int i);
    void PlaySound(Sfx sound) { PlaySound(index(sound)); }
    // Mutes (true) or unmutes the sound effects and the tool channel; saves and flushes "Sound".
    void SoundOff(bool val);
    // Mutes or unmutes the music; saves and flushes "Music".
    void MusicOff(bool val);

    // The tool-sound channel: looping off, no clip, stopped.
    void ResetToolSound();
    AudioSource* effects() const { return effects_; }
    AudioSource* music() const { return music_; }
    AudioSource* tool() const { return tool_; }

protected:
    void awake() override;
    void start() override;
    // A looping tool sound never outlives the scene that started it.
    void onSceneChange() override { ResetToolSound(); }

private:
    AudioSource* effects_ = nullptr;
    AudioSource* music_ = nullptr;
    AudioSource* tool_ = nullptr;
};

} // namespace pp
