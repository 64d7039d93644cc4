#pragma once
// The desktop mixer: SDL's audio device, fed from the device's thread by the mixer's channels
// (ChannelMix) with clips from the catalog's Ogg Vorbis files by name, short ones decoded on first
// use and kept, music read from its file as it plays. The sum goes through the master limiter
// before it reaches the device.
#include "platform/asset_catalog.h"
#include "platform/mixer.h"
#include "platform/sdl/channel_mix.h"

#include <cstdint>

namespace pp {

class SdlMixer final : public Mixer {
public:
    // Opens the audio device; throws std::runtime_error when there is none to open.
    explicit SdlMixer(const AssetCatalog& catalog, int channels = defaultChannels);
    // Whether a sound device or sound server is there to open. Probing for one that is not there
    // costs a tenth of a second at start (and fills the terminal with the sound library's
    // complaints), so the game does not try when nothing is found. A driver named in
    // SDL_AUDIODRIVER is always tried.
    static bool deviceLikely();
    ~SdlMixer() override;

protected:
    bool startChannel(int channel, const AudioClip& clip, bool loop, float gain) override;
    void haltChannel(int channel) override;
    void setChannelGain(int channel, float gain) override;
    bool channelSounding(int channel) const override;
    void onAdvance(double realSeconds) override;

private:
    // Runs on the device's thread: the next bytes of interleaved stereo float samples.
    static void fill(void* self, std::uint8_t* stream, int bytes);

    ChannelMix mix_;
    std::uint32_t device_ = 0;
};

} // namespace pp
