#include "platform/mixer.h"

#include <algorithm>

#include "platform/log.h"

namespace pp {

namespace {
// One counter for every mixer, so a handle from a replaced mixer never matches a new voice.
Voice nextVoice = 1;
} // namespace

Mixer::Mixer(int channels) : channels_(static_cast<size_t>(std::max(channels, 1))) {}

float Mixer::gainOf(float volume, bool muted) {
    if (muted || !(volume > 0)) return 0; // also catches NaN
    return std::min(volume, 1.0f);
}

int Mixer::freeChannel() {
    for (int i = 0; i < channels(); ++i) {
        const Channel& c = channels_[static_cast<size_t>(i)];
        if (c.voice == noVoice || !channelSounding(i)) return i;
    }
    // Voices are handed out in increasing order, so the smallest one-shot voice is the oldest.
    int oldest = -1;
    for (int i = 0; i < channels(); ++i) {
        const Channel& c = channels_[static_cast<size_t>(i)];
        if (!c.loop && (oldest < 0 || c.voice < channels_[static_cast<size_t>(oldest)].voice)) oldest = i;
    }
    if (oldest >= 0) haltChannel(oldest);
    return oldest;
}

Voice Mixer::play(const AudioClip& clip, bool loop, float volume, bool muted) {
    if (!clip.valid()) return noVoice;
    int ch = freeChannel();
    if (ch < 0) {
        if (!refusalLogged_) {
            refusalLogged_ = true;
            Log::warning("audio: every channel holds a looping clip; \"" + clip.name +
                         "\" is not played (later refusals are not logged)");
        }
        return noVoice;
    }
    Channel& c = channels_[static_cast<size_t>(ch)];
    c.voice = noVoice;
    if (!startChannel(ch, clip, loop, gainOf(volume, muted))) return noVoice;
    c.voice = nextVoice++;
    c.loop = loop;
    return c.voice;
}

int Mixer::channelOf(Voice voice) const {
    if (voice == noVoice) return -1;
    for (int i = 0; i < channels(); ++i)
        if (channels_[static_cast<size_t>(i)].voice == voice) return channelSounding(i) ? i : -1;
    return -1;
}

void Mixer::stop(Voice voice) {
    int ch = channelOf(voice);
    if (ch < 0) return;
    haltChannel(ch);
    channels_[static_cast<size_t>(ch)].voice = noVoice;
}

void Mixer::setVolume(Voice voice, float volume, bool muted) {
    int ch = channelOf(voice);
    if (ch >= 0) setChannelGain(ch, gainOf(volume, muted));
}

bool Mixer::isPlaying(Voice voice) const { return channelOf(voice) >= 0; }

void Mixer::stopAll() {
    for (int i = 0; i < channels(); ++i) {
        Channel& c = channels_[static_cast<size_t>(i)];
        if (c.voice != noVoice && channelSounding(i)) haltChannel(i);
        c.voice = noVoice;
    }
}

} // namespace pp
