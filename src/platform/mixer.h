#pragma once
// The mixer: a fixed number of channels, each sounding one clip at a time. Every play gets a new
// voice handle; a handle is never reused, so one whose clip has ended (and whose channel now plays
// something else) is only stale, and stopping it or changing its volume touches nothing.
//
//   Voice v = mixer.play(clip, /*loop*/ true, 0.8f, /*muted*/ false);
//   mixer.setVolume(v, 0.8f, /*muted*/ true);   // at once, the clip goes on silently
//   mixer.isPlaying(v);  mixer.stop(v);
//
// Running out of channels: a new clip takes the channel of the oldest one-shot (non-looping) clip,
// which is cut short; a looping clip (music, a machine) is never cut, since it would stay silent
// for good. When every channel holds a looping clip the new clip is refused: play returns noVoice
// and says so once in the log. Nothing fails either way.
//
// A muted voice keeps playing at volume 0 (and counts as playing), so unmuting music resumes it
// where it is. The realisation supplies the four channel operations below; this class keeps the
// bookkeeping, so every realisation chooses and reuses channels the same way.
#include <cstdint>
#include <vector>

#include "platform/audio_clip.h"

namespace pp {

using Voice = std::uint64_t;
constexpr Voice noVoice = 0;

class Mixer {
public:
    static constexpr int defaultChannels = 16;

    explicit Mixer(int channels = defaultChannels);
    virtual ~Mixer() = default;
    Mixer(const Mixer&) = delete;
    Mixer& operator=(const Mixer&) = delete;

    int channels() const { return static_cast<int>(channels_.size()); }

    // Starts clip on a free channel (volume 0..1). Returns noVoice for an empty clip, a clip the
    // realisation cannot sound, or no channel to be had.
    Voice play(const AudioClip& clip, bool loop, float volume, bool muted);
    void stop(Voice voice);
    void setVolume(Voice voice, float volume, bool muted);
    bool isPlaying(Voice voice) const;
    void stopAll();
    // The channel a voice sounds on, or -1 once it has ended (for realisations and tests).
    int channelOf(Voice voice) const;

    // Called by the engine at the start of every frame with the real time since the last one.
    // A device mixer keeps time by itself and ignores it; the headless one keeps its clock by it.
    virtual void advance(double realSeconds) { (void)realSeconds; }

protected:
    // Channel operations of the realisation (they map onto a device mixer's own channels).
    // startChannel plays clip from its start on a channel that is silent; false if it cannot.
    virtual bool startChannel(int channel, const AudioClip& clip, bool loop, float gain) = 0;
    virtual void haltChannel(int channel) = 0;
    virtual void setChannelGain(int channel, float gain) = 0; // 0 silent .. 1 full
    virtual bool channelSounding(int channel) const = 0;

    // The gain a volume and a mute give: muted is 0, the volume is kept within 0..1.
    static float gainOf(float volume, bool muted);

private:
    struct Channel {
        Voice voice = noVoice; // what was last started here
        bool loop = false;
    };
    int freeChannel();

    std::vector<Channel> channels_;
    bool refusalLogged_ = false;
};

} // namespace pp
