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
// Many starts of one clip do not pile up: a one-shot clip sounds on at most rules.voicesPerClip
// voices (a new one ends the oldest), each voice over the first rules.extraVoiceGain quieter than
// the one before; the same clip started again within rules.restartWindow replaces itself; and a
// paced clip (a counting tick) starts at most perSecond times a second on average, whatever the
// frame rate that asks for it.
//
// A muted voice keeps playing at volume 0 (and counts as playing), so unmuting music resumes it
// where it is. The realisation supplies the four channel operations below; this class keeps the
// bookkeeping, so every realisation chooses and reuses channels the same way.
#include "platform/audio_clip.h"

#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

namespace pp {

using Voice = std::uint64_t;
constexpr Voice noVoice = 0;

// The groups a voice's gain is set by: every voice also takes its bus's gain, and the music's bus
// dips while a ducking clip (a reward, a fanfare) sounds.
enum class Bus { Music, Effects, Loops, Voices };
constexpr int busCount = 4;

class Mixer {
public:
    static constexpr int defaultChannels = 16;

    struct Rules {
        int voicesPerClip = 4;
        float extraVoiceGain = 0.7071f; // -3 dB for every voice of the clip already sounding
        double restartWindow = 0.03;    // seconds
    };

    explicit Mixer(int channels = defaultChannels);
    virtual ~Mixer() = default;
    Mixer(const Mixer&) = delete;
    Mixer& operator=(const Mixer&) = delete;

    int channels() const { return static_cast<int>(channels_.size()); }

    // Starts clip on a free channel (volume 0..1). Returns noVoice for an empty clip, a clip the
    // realisation cannot sound, or no channel to be had.
    Voice play(const AudioClip& clip, bool loop, float volume, bool muted, Bus bus = Bus::Effects);
    void stop(Voice voice);
    void setVolume(Voice voice, float volume, bool muted);
    bool isPlaying(Voice voice) const;
    void stopAll();
    // The channel a voice sounds on, or -1 once it has ended (for realisations and tests).
    int channelOf(Voice voice) const;

    // How many voices of clip sound now.
    int voicesOf(const std::string& clip) const;

    Rules rules;
    // A bus's gain (0..1), at once on what it plays.
    void setBusGain(Bus bus, float gain);
    float busGain(Bus bus) const { return busGains_[static_cast<int>(bus)]; }
    // While clip sounds, the music bus plays at gain more (0..1).
    void duckMusicUnder(const std::string& clip, float gain);
    bool musicDucked() const { return now_ < duckedUntil_; }
    // Starts of clip beyond perSecond a second are dropped (0 lifts the limit).
    void pace(const std::string& clip, double perSecond);

    // Called by the engine at the start of every frame with the real time since the last one:
    // the clock the rules above go by. The headless mixer also moves its clips on by it.
    void advance(double realSeconds);
    double now() const { return now_; }

protected:
    // Channel operations of the realisation (they map onto a device mixer's own channels).
    // startChannel plays clip from its start on a channel that is silent; false if it cannot.
    virtual bool startChannel(int channel, const AudioClip& clip, bool loop, float gain) = 0;
    virtual void haltChannel(int channel) = 0;
    virtual void setChannelGain(int channel, float gain) = 0; // 0 silent .. 1 full
    virtual bool channelSounding(int channel) const = 0;

    // The gain a volume and a mute give: muted is 0, the volume is kept within 0..1.
    static float gainOf(float volume, bool muted);
    // What a realisation does with the frame time (a device mixer keeps time by itself).
    virtual void onAdvance(double realSeconds) { (void)realSeconds; }

private:
    struct Channel {
        Voice voice = noVoice; // what was last started here
        bool loop = false;
        std::string clip;
        double started = 0;
        float scale = 1; // the extra-voice gain it started with
        float gain = 1;  // from its volume and mute
        Bus bus = Bus::Effects;
    };
    struct Pace {
        double interval = 0;
        double next = 0;
    };
    int freeChannel();
    bool paced(const std::string& clip);
    float makeRoomFor(const std::string& clip); // the new voice's scale
    float busGainOf(const Channel& c) const;
    void applyGains();

    std::vector<Channel> channels_;
    std::unordered_map<std::string, Pace> paces_;
    double now_ = 0;
    float busGains_[busCount] = {1, 1, 1, 1};
    std::unordered_map<std::string, float> duckers_;
    float duck_ = 1;
    double duckedUntil_ = -1;
    bool wasDucked_ = false;
    bool refusalLogged_ = false;
};

} // namespace pp
