#include "platform/sdl/sdl_mixer.h"

#include "platform/log.h"

#include <SDL.h>
#include <SDL_mixer.h>
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>

namespace pp {

void SdlMixer::FreeChunk::operator()(Mix_Chunk* c) const {
    Mix_FreeChunk(c);
}
void SdlMixer::FreeMusic::operator()(Mix_Music* m) const {
    Mix_FreeMusic(m);
}

namespace {
// The device library sums its channels in 16 bits and clips each sum, so every channel plays 6 dB
// down and the master limiter, which sees the sum before the device does, gives the 6 dB back.
constexpr float headroom = 0.5f;

int volumeOf(float gain) {
    return static_cast<int>(std::clamp(gain, 0.0f, 1.0f) * headroom * MIX_MAX_VOLUME + 0.5f);
}
} // namespace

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

SdlMixer::SdlMixer(const AssetCatalog& catalog, int channels) : Mixer(channels), catalog_(catalog) {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0)
        throw std::runtime_error(std::string("no audio device: ") + SDL_GetError());
    // Every sound is Ogg Vorbis: start that decoder only, not the MIDI, tracker, FLAC, MP3 and
    // Opus ones the library also carries.
    if (!(Mix_Init(MIX_INIT_OGG) & MIX_INIT_OGG)) {
        std::string why = Mix_GetError();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        throw std::runtime_error("the Ogg Vorbis decoder cannot be started: " + why);
    }
    if (Mix_OpenAudio(44100, AUDIO_S16SYS, 2, 1024) != 0) {
        std::string why = Mix_GetError();
        Mix_Quit();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        throw std::runtime_error("the audio device cannot be opened: " + why);
    }
    Mix_AllocateChannels(channels);
    Mix_SetPostMix(&SdlMixer::postMix, this);
}

void SdlMixer::postMix(void* self, std::uint8_t* stream, int bytes) {
    auto& mixer = *static_cast<SdlMixer*>(self);
    auto* pcm = reinterpret_cast<Sint16*>(stream);
    const auto count = static_cast<std::size_t>(bytes) / sizeof(Sint16);
    mixer.master_.resize(count);
    for (std::size_t i = 0; i < count; ++i)
        mixer.master_[i] = pcm[i] / (32768.0f * headroom);
    mixer.limiter_.process(mixer.master_.data(), count / 2);
    for (std::size_t i = 0; i < count; ++i)
        pcm[i] = static_cast<Sint16>(std::lround(std::clamp(mixer.master_[i], -1.0f, 1.0f) * 32767.0f));
}

SdlMixer::~SdlMixer() {
    Mix_SetPostMix(nullptr, nullptr);
    Mix_HaltChannel(-1);
    Mix_HaltMusic();
    stream_.reset();
    chunks_.clear();
    Mix_CloseAudio();
    Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

Mix_Chunk* SdlMixer::chunk(const std::string& name) {
    auto it = chunks_.find(name);
    if (it != chunks_.end()) return it->second.get();
    Mix_Chunk* loaded = nullptr;
    if (const Asset* a = catalog_.find(AssetKind::Sound, name)) {
        loaded = Mix_LoadWAV(catalog_.path(*a).string().c_str());
        if (!loaded) Log::error("cannot play the sound \"" + name + "\": " + Mix_GetError());
    } else {
        Log::error("no sound is named \"" + name + "\" in the asset catalog");
    }
    // A sound that cannot be loaded is remembered as such, so it is reported once.
    return chunks_.emplace(name, std::unique_ptr<Mix_Chunk, FreeChunk>(loaded)).first->second.get();
}

bool SdlMixer::startStream(int channel, const AudioClip& clip, bool loop, float gain) {
    const Asset* a = catalog_.find(AssetKind::Sound, clip.name);
    if (!a) return false;
    Mix_HaltMusic();
    stream_.reset(Mix_LoadMUS(catalog_.path(*a).string().c_str()));
    if (!stream_) {
        Log::error("cannot play the sound \"" + clip.name + "\": " + Mix_GetError());
        return false;
    }
    Mix_VolumeMusic(volumeOf(gain));
    if (Mix_PlayMusic(stream_.get(), loop ? -1 : 1) != 0) return false;
    streamChannel_ = channel;
    return true;
}

bool SdlMixer::startChannel(int channel, const AudioClip& clip, bool loop, float gain) {
    // The one stream goes to the first long clip; a second long clip while it plays is decoded.
    bool streamFree = streamChannel_ < 0 || Mix_PlayingMusic() == 0;
    if (clip.duration >= streamedSeconds && streamFree) return startStream(channel, clip, loop, gain);
    if (channel == streamChannel_) streamChannel_ = -1; // the stream on this channel has ended
    Mix_Chunk* c = chunk(clip.name);
    if (!c) return false;
    Mix_Volume(channel, volumeOf(gain));
    return Mix_PlayChannel(channel, c, loop ? -1 : 0) == channel;
}

void SdlMixer::haltChannel(int channel) {
    if (channel == streamChannel_) {
        Mix_HaltMusic();
        streamChannel_ = -1;
        return;
    }
    Mix_HaltChannel(channel);
}

void SdlMixer::setChannelGain(int channel, float gain) {
    if (channel == streamChannel_)
        Mix_VolumeMusic(volumeOf(gain));
    else
        Mix_Volume(channel, volumeOf(gain));
}

bool SdlMixer::channelSounding(int channel) const {
    if (channel == streamChannel_) return Mix_PlayingMusic() != 0;
    return Mix_Playing(channel) != 0;
}

} // namespace pp
