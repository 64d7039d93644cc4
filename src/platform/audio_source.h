#pragma once
// An audio output on an object: its own clip played on its main voice, and one-shots over it.
//
//   auto* out = o->add<AudioSource>();
//   out->clip = machineLoop; out->loop = true; out->play();   // restarts the main voice
//   out->playOneShot(click);                                  // overlaps whatever sounds
//   out->setMuted(true);                                      // at once, on everything it plays
//   out->isPlaying();                                         // any clip it started still sounds
//   out->stop();                                              // ends them all
//
// An output sounds only while it is active: hiding its object (or a parent), disabling it or
// destroying it stops every clip it started, and play or playOneShot on an inactive output does
// nothing. clip and loop are read by the next play(); volume and mute apply at once.
#include "platform/audio_clip.h"
#include "platform/component.h"
#include "platform/mixer.h"

#include <vector>

namespace pp {

class AudioSource : public Component {
public:
    AudioClip clip;           // what play() plays; empty plays nothing
    bool loop = false;        // play() repeats the clip until stopped
    bool playOnAwake = false; // play() each time the output becomes active (set it in the builder)
    Bus bus = Bus::Effects;   // the mixer's group its clips play in

    float volume() const { return volume_; }
    void setVolume(float volume);
    bool muted() const { return muted_; }
    void setMuted(bool muted);

    // Stops the main voice and starts clip on it from the beginning; one-shots go on.
    void play();
    // Plays a clip once over everything else, at volume times volumeScale.
    void playOneShot(const AudioClip& oneShot, float volumeScale = 1);
    // Ends every clip this output started.
    void stop();
    bool isPlaying() const;

protected:
    void onEnable() override;
    void onDisable() override;
    void onDestroy() override;

private:
    struct OneShot {
        Voice voice = noVoice;
        float scale = 1;
    };
    Mixer& mixer() const;
    void applyVolume();

    float volume_ = 1;
    bool muted_ = false;
    Voice main_ = noVoice;
    std::vector<OneShot> oneShots_;
};

} // namespace pp
