#include "platform/sdl/sdl_mixer.h"

#include <SDL.h>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>

namespace pp {

bool SdlMixer::deviceLikely() {
    auto set = [](const char* name) {
        const char* v = std::getenv(name);
        return v && *v;
    };
    if (set("SDL_AUDIODRIVER") || set("PULSE_SERVER")) return true;
    std::error_code ec;
    if (const char* run = std::getenv("XDG_RUNTIME_DIR"); run && *run) {
        std::filesystem::path dir(run);
        if (std::filesystem::exists(dir / "pulse" / "native", ec) ||
            std::filesystem::exists(dir / "pipewire-0", ec))
            return true;
    }
    // A sound card of the kernel's own.
    std::ifstream cards("/proc/asound/cards");
    std::string first;
    if (cards && std::getline(cards, first) && first.find("no soundcards") == std::string::npos) return true;
#ifndef __linux__
    return true;
#else
    return false;
#endif
}

SdlMixer::SdlMixer(const AssetCatalog& catalog, int channels) : Mixer(channels), mix_(catalog, channels) {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0)
        throw std::runtime_error(std::string("no audio device: ") + SDL_GetError());
    SDL_AudioSpec want{};
    want.freq = ChannelMix::rate;
    want.format = AUDIO_F32SYS;
    want.channels = 2;
    want.samples = 1024;
    want.callback = &SdlMixer::fill;
    want.userdata = this;
    // No changes allowed: SDL converts to whatever the device takes, so fill always writes this.
    SDL_AudioSpec got{};
    device_ = SDL_OpenAudioDevice(nullptr, 0, &want, &got, 0);
    if (device_ == 0) {
        std::string why = SDL_GetError();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        throw std::runtime_error("the audio device cannot be opened: " + why);
    }
    SDL_PauseAudioDevice(device_, 0);
}

SdlMixer::~SdlMixer() {
    SDL_CloseAudioDevice(device_);
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void SdlMixer::fill(void* self, std::uint8_t* stream, int bytes) {
    // Each channel goes into the float sum at its own gain, and the limiter keeps the sum within
    // full scale, so no channel is turned down to leave room for the others.
    static_cast<SdlMixer*>(self)->mix_.mix(reinterpret_cast<float*>(stream),
                                           bytes / static_cast<int>(2 * sizeof(float)));
}

bool SdlMixer::startChannel(int channel, const AudioClip& clip, bool loop, float gain) {
    return mix_.start(channel, clip, loop, gain);
}

void SdlMixer::haltChannel(int channel) {
    mix_.halt(channel);
}

void SdlMixer::setChannelGain(int channel, float gain) {
    mix_.setGain(channel, gain);
}

bool SdlMixer::channelSounding(int channel) const {
    return mix_.sounding(channel);
}

void SdlMixer::onAdvance(double realSeconds) {
    (void)realSeconds;
    mix_.reportErrors();
}

} // namespace pp
