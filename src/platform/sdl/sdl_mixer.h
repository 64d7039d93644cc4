#pragma once
// The desktop mixer on SDL2_mixer: one SDL_mixer channel per mixer channel, clips loaded from the
// catalog's Ogg Vorbis files by name, decoded on first use and kept. The sum goes through the
// master limiter before it reaches the device.
#include "platform/asset_catalog.h"
#include "platform/mixer.h"
#include "platform/soft_limiter.h"

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

struct Mix_Chunk;
typedef struct _Mix_Music Mix_Music;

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

private:
    // Clips at least this long (music) stream from their file on the device's one music stream
    // instead of being decoded whole before they start.
    static constexpr double streamedSeconds = 20;

    // Runs on the device's thread, on the summed 16-bit stereo samples.
    static void postMix(void* self, std::uint8_t* stream, int bytes);
    Mix_Chunk* chunk(const std::string& name);
    bool startStream(int channel, const AudioClip& clip, bool loop, float gain);
    struct FreeChunk {
        void operator()(Mix_Chunk* c) const;
    };
    struct FreeMusic {
        void operator()(Mix_Music* m) const;
    };
    const AssetCatalog& catalog_;
    std::unordered_map<std::string, std::unique_ptr<Mix_Chunk, FreeChunk>> chunks_;
    std::unique_ptr<Mix_Music, FreeMusic> stream_;
    int streamChannel_ = -1; // the mixer channel the stream stands for, or -1
    SoftLimiter limiter_{44100, 2};
    std::vector<float> master_;
};

} // namespace pp
