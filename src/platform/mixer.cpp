/*
 * Chooses a channel for every clip and works out its gain, leaving the sound itself to the virtual
 * channel operations. A start passes the pace limit, then the limit per clip, then the search for
 * a channel, and only then gets a voice handle. The gain sent to a channel is the voice's own gain
 * times its extra-voice scale times its bus gain, with the duck applied to music. Pacing, restarts
 * and ducking all go by now_, which only advance() moves, so it has to be called every frame.
 */
#include "platform/mixer.h"

#include "platform/log.h"

#include <algorithm>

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

// Gives a channel ready for a new start, halting a one-shot if it must, or -1 when every channel
// sounds a loop. A channel whose clip has ended counts as free although it still holds its old
// voice.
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

int Mixer::voicesOf(const std::string& clip) const {
    int n = 0;
    for (int i = 0; i < channels(); ++i) {
        const Channel& c = channels_[static_cast<size_t>(i)];
        n += c.voice != noVoice && c.clip == clip && channelSounding(i);
    }
    return n;
}

// The first start is let through at once, because next begins at 0. Setting the pace again also
// resets the grid.
void Mixer::pace(const std::string& clip, double perSecond) {
    if (perSecond > 0)
        paces_[clip] = Pace{1.0 / perSecond, 0};
    else
        paces_.erase(clip);
}

void Mixer::advance(double realSeconds) {
    // Written this way round so that NaN is turned away along with zero and negative times.
    if (!(realSeconds > 0)) return;
    now_ += realSeconds;
    if (wasDucked_ != musicDucked()) applyGains(); // the fanfare is over: the music comes back
    onAdvance(realSeconds);
}

void Mixer::setBusGain(Bus bus, float gain) {
    busGains_[static_cast<int>(bus)] = gainOf(gain, false);
    applyGains();
}

// Read when the clip next starts as a one-shot; a duck already under way keeps its gain.
void Mixer::duckMusicUnder(const std::string& clip, float gain) {
    duckers_[clip] = gainOf(gain, false);
}

float Mixer::busGainOf(const Channel& c) const {
    return busGain(c.bus) * (c.bus == Bus::Music && musicDucked() ? duck_ : 1.0f);
}

void Mixer::applyGains() {
    // Remembered here so that advance() sees the end of a duck as a change and restores the gains
    // once.
    wasDucked_ = musicDucked();
    for (int i = 0; i < channels(); ++i) {
        const Channel& c = channels_[static_cast<size_t>(i)];
        if (c.voice != noVoice && channelSounding(i)) setChannelGain(i, c.gain * c.scale * busGainOf(c));
    }
}

bool Mixer::paced(const std::string& clip) {
    auto it = paces_.find(clip);
    if (it == paces_.end()) return true;
    Pace& p = it->second;
    if (now_ < p.next) return false;
    // Starts keep to a grid, so the count a second does not depend on the frame rate; after a pause
    // the grid starts again from now.
    p.next = (now_ > p.next + p.interval ? now_ : p.next) + p.interval;
    return true;
}

// Halts the oldest one-shot voices of the clip until one more fits under the limit, counting
// afresh after each. The result is the new voice's scale: with two still sounding and the default
// rules it is 0.7071 * 0.7071, about 0.5.
float Mixer::makeRoomFor(const std::string& clip) {
    for (;;) {
        int count = 0;
        int oldest = -1;
        for (int i = 0; i < channels(); ++i) {
            Channel& c = channels_[static_cast<size_t>(i)];
            if (c.voice == noVoice || c.loop || c.clip != clip || !channelSounding(i)) continue;
            if (now_ - c.started < rules.restartWindow) {
                haltChannel(i); // started a moment ago: the new start replaces it
                c.voice = noVoice;
                continue;
            }
            ++count;
            if (oldest < 0 || c.voice < channels_[static_cast<size_t>(oldest)].voice) oldest = i;
        }
        if (count < std::max(rules.voicesPerClip, 1)) {
            float scale = 1;
            for (int i = 0; i < count; ++i)
                scale *= rules.extraVoiceGain;
            return scale;
        }
        haltChannel(oldest);
        channels_[static_cast<size_t>(oldest)].voice = noVoice;
    }
}

Voice Mixer::play(const AudioClip& clip, bool loop, float volume, bool muted, Bus bus) {
    if (!clip.valid()) return noVoice;
    // Asked before makeRoomFor(), which can halt voices; a start that is dropped must not cut off
    // others.
    if (!loop && !paced(clip.name)) return noVoice;
    // Has to come before freeChannel(), so that a channel emptied here can be taken instead of
    // cutting another clip.
    const float scale = loop ? 1.0f : makeRoomFor(clip.name);
    int ch = freeChannel();
    if (ch < 0) {
        if (!refusalLogged_) {
            refusalLogged_ = true;
            Log::warning("audio: every channel holds a looping clip; \"" + clip.name +
                         "\" is not played (later refusals are not logged)");
        }
        return noVoice;
    }
    if (auto d = duckers_.find(clip.name); d != duckers_.end() && !loop) {
        duck_ = d->second;
        // The later end wins, so a short ducking clip does not bring the music back under a longer
        // one.
        duckedUntil_ = std::max(duckedUntil_, now_ + clip.duration);
        applyGains();
    }
    Channel& c = channels_[static_cast<size_t>(ch)];
    // Clears the old handle first, so a failed start leaves the channel free. The bus must also be
    // set before busGainOf() reads it for the starting gain.
    c.voice = noVoice;
    c.bus = bus;
    if (!startChannel(ch, clip, loop, gainOf(volume, muted) * scale * busGainOf(c))) return noVoice;
    // Handles only ever grow, which is what lets the searches above take the smallest as the
    // oldest.
    c.voice = nextVoice++;
    c.loop = loop;
    c.clip = clip.name;
    c.started = now_;
    c.scale = scale;
    c.gain = gainOf(volume, muted);
    return c.voice;
}

int Mixer::channelOf(Voice voice) const {
    if (voice == noVoice) return -1;
    // A matching handle is not enough: it stays on the channel after the clip ends by itself, so
    // the channel must still be sounding.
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
    if (ch < 0) return;
    Channel& c = channels_[static_cast<size_t>(ch)];
    c.gain = gainOf(volume, muted);
    // Keeps the scale fixed at the start, so a volume change does not undo the lowering for extra
    // voices.
    setChannelGain(ch, c.gain * c.scale * busGainOf(c));
}

bool Mixer::isPlaying(Voice voice) const {
    return channelOf(voice) >= 0;
}

void Mixer::stopAll() {
    for (int i = 0; i < channels(); ++i) {
        Channel& c = channels_[static_cast<size_t>(i)];
        if (c.voice != noVoice && channelSounding(i)) haltChannel(i);
        // Cleared on channels that had already ended too, so no old handle matches afterwards.
        c.voice = noVoice;
    }
}

} // namespace pp
