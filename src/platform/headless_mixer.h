#pragma once
// The mixer without a sound device, for tests, tools and headless runs. It keeps its own clock,
// advanced by the engine's real frame time: a clip sounds for its duration, a looping one until it
// is stopped. The last clips started are recorded in order: enough for a test to read, never more,
// since a desktop without a sound device plays on this mixer for as long as it runs.
#include "platform/mixer.h"
#include "platform/recent_list.h"

#include <string>
#include <string_view>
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
    double clock() const { return clock_; }
    // The current gain of a voice, or -1 once it has ended; and of whatever a channel last played
    // (-1 for no such channel).
    float gain(Voice voice) const;
    float channelGain(int channel) const;
    // How many channels are sounding now.
    int sounding() const;
    // The gains of the channels sounding the clip of that name now (none: it is not playing).
    std::vector<float> gainsOf(std::string_view clip) const;

    void advance(double realSeconds) override;

protected:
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
    };
    Track& track(int channel) { return tracks_[static_cast<size_t>(channel)]; }
    const Track& track(int channel) const { return tracks_[static_cast<size_t>(channel)]; }

    std::vector<Track> tracks_;
    double clock_ = 0;
};

} // namespace pp
