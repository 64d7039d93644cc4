#pragma once
// The mixer without a sound device, for tests, tools and headless runs. It keeps its own clock,
// advanced by the engine's real frame time: a clip sounds for its duration, a looping one until it
// is stopped. The last clips started are recorded in order: enough for a test to read, never more,
// since a desktop without a sound device plays on this mixer for as long as it runs.
//
// Given a clip's samples (mono, at sampleRate), it also sums what it plays offline, through the
// same limiter the device's master uses, into mixed: what a listener would hear.
#include "platform/mixer.h"
#include "platform/recent_list.h"
#include "platform/soft_limiter.h"

#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace pp {

class HeadlessMixer final : public Mixer {
public:
    struct Played {
        std::string clip;
        int channel = 0;
        bool loop = false;
        float gain = 1; // the gain it started with (0 when muted)
        double at = 0;  // the mixer's clock when it started
    };

    static constexpr size_t recordLength = 512;

    explicit HeadlessMixer(int channels = defaultChannels);

    // The last recordLength clips started, in order (also ones that were cut short); played.total()
    // counts every start.
    RecentList<Played> played{recordLength};
    double clock() const { return now(); }
    // The current gain of a voice, or -1 once it has ended; and of whatever a channel last played
    // (-1 for no such channel).
    float gain(Voice voice) const;
    float channelGain(int channel) const;
    // How many channels are sounding now.
    int sounding() const;
    // The gains of the channels sounding the clip of that name now (none: it is not playing).
    std::vector<float> gainsOf(std::string_view clip) const;

    static constexpr int sampleRate = 44100;
    // Sums clip from now on into mixed whenever it plays.
    void setSamples(const std::string& clip, std::vector<float> mono);
    std::vector<float> mixed;
    float rawPeak = 0; // the loudest the sum got before the limiter

protected:
    void onAdvance(double realSeconds) override;
    bool startChannel(int channel, const AudioClip& clip, bool loop, float gain) override;
    void haltChannel(int channel) override;
    void setChannelGain(int channel, float gain) override;
    bool channelSounding(int channel) const override;

private:
    struct Track {
        bool active = false;
        bool loop = false;
        double remaining = 0; // seconds left of a clip that does not loop
        float gain = 1;
        std::string clip;
        const std::vector<float>* samples = nullptr;
        std::size_t at = 0;
    };
    void render(double realSeconds);
    Track& track(int channel) { return tracks_[static_cast<size_t>(channel)]; }
    const Track& track(int channel) const { return tracks_[static_cast<size_t>(channel)]; }

    std::vector<Track> tracks_;
    std::unordered_map<std::string, std::vector<float>> samples_;
    SoftLimiter limiter_{sampleRate, 1};
    double renderedUntil_ = 0; // seconds of mixed so far
};

} // namespace pp
