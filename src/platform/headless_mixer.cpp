/*
 * Plays clips by bookkeeping alone: startChannel fills a track, onAdvance counts its time down and
 * ends it, and the overrides let the base class steer tracks by channel number. Once any samples
 * are registered, each advance also sums the active tracks, passes the sum through the limiter and
 * appends it to mixed.
 */
#include "platform/headless_mixer.h"

#include <algorithm>
#include <cmath>

namespace pp {

namespace {
// A clip whose frames add up to its duration has ended, whatever rounding the sum carries.
constexpr double slack = 1e-9;
} // namespace

HeadlessMixer::HeadlessMixer(int channels)
    : Mixer(channels), tracks_(static_cast<size_t>(this->channels())) {}

float HeadlessMixer::gain(Voice voice) const {
    int ch = channelOf(voice);
    return ch < 0 ? -1.0f : track(ch).gain;
}

float HeadlessMixer::channelGain(int channel) const {
    return channel >= 0 && channel < channels() ? track(channel).gain : -1.0f;
}

int HeadlessMixer::sounding() const {
    int n = 0;
    for (int i = 0; i < channels(); ++i)
        n += channelSounding(i);
    return n;
}

void HeadlessMixer::setSamples(const std::string& clip, std::vector<float> mono) {
    samples_[clip] = std::move(mono);
}

void HeadlessMixer::render(double realSeconds) {
    if (samples_.empty()) return;
    const double until = renderedUntil_ + realSeconds;
    // Both ends are rounded from the running total so errors do not add up: four frames of 1/144 s
    // give 1225 samples, where rounding each 306.25 alone gives 1224.
    const auto from = static_cast<std::size_t>(std::llround(renderedUntil_ * sampleRate));
    const auto to = static_cast<std::size_t>(std::llround(until * sampleRate));
    renderedUntil_ = until;
    std::vector<float> sum(to - from, 0.0f);
    for (Track& t : tracks_) {
        if (!t.active || !t.samples || t.samples->empty()) continue;
        for (float& out : sum) {
            if (t.at >= t.samples->size()) {
                if (!t.loop) break;
                t.at = 0;
            }
            out += (*t.samples)[t.at++] * t.gain;
        }
    }
    for (float v : sum)
        rawPeak = std::max(rawPeak, std::abs(v));
    limiter_.process(sum.data(), sum.size());
    mixed.insert(mixed.end(), sum.begin(), sum.end());
}

void HeadlessMixer::onAdvance(double realSeconds) {
    // Rendered before the countdown, so a clip ending in this frame still gets its last samples
    // into the sum.
    render(realSeconds);
    for (Track& t : tracks_) {
        if (!t.active || t.loop) continue;
        t.remaining -= realSeconds;
        if (t.remaining <= slack) t.active = false;
    }
}

bool HeadlessMixer::startChannel(int channel, const AudioClip& clip, bool loop, float gain) {
    Track& t = track(channel);
    // A clip of no length that does not loop never sounds, yet is still recorded in played.
    t.active = loop || clip.duration > slack;
    t.loop = loop;
    t.remaining = clip.duration;
    t.gain = gain;
    t.clip = clip.name;
    auto pcm = samples_.find(clip.name);
    // Points into the map, whose elements stay put when it grows. Samples first registered later
    // are heard from the clip's next start.
    t.samples = pcm == samples_.end() ? nullptr : &pcm->second;
    t.at = 0;
    played.push({clip.name, channel, loop, gain, now()});
    return true;
}

std::vector<float> HeadlessMixer::gainsOf(std::string_view clip) const {
    std::vector<float> gains;
    for (size_t i = 0; i < tracks_.size(); ++i)
        if (channelSounding(static_cast<int>(i)) && tracks_[i].clip == clip) gains.push_back(tracks_[i].gain);
    return gains;
}

void HeadlessMixer::haltChannel(int channel) {
    track(channel).active = false;
}

void HeadlessMixer::setChannelGain(int channel, float gain) {
    track(channel).gain = gain;
}

bool HeadlessMixer::channelSounding(int channel) const {
    return track(channel).active;
}

} // namespace pp
