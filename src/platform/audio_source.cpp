#include "platform/audio_source.h"

#include "platform/engine.h"

#include <algorithm>

namespace pp {

Mixer& AudioSource::mixer() const {
    return engine().audio();
}

void AudioSource::setVolume(float volume) {
    volume_ = volume > 0 ? std::min(volume, 1.0f) : 0; // also catches NaN
    applyVolume();
}

void AudioSource::setMuted(bool muted) {
    muted_ = muted;
    applyVolume();
}

void AudioSource::applyVolume() {
    Mixer& m = mixer();
    m.setVolume(main_, volume_, muted_);
    for (const OneShot& s : oneShots_)
        m.setVolume(s.voice, volume_ * s.scale, muted_);
}

void AudioSource::play() {
    Mixer& m = mixer();
    m.stop(main_);
    main_ = noVoice;
    if (!activeAndEnabled()) return;
    main_ = m.play(clip, loop, volume_, muted_, bus);
}

void AudioSource::playOneShot(const AudioClip& oneShot, float volumeScale) {
    if (!activeAndEnabled()) return;
    Mixer& m = mixer();
    float scale = volumeScale > 0 ? volumeScale : 0;
    Voice v = m.play(oneShot, false, volume_ * scale, muted_, bus);
    // Forget one-shots that have ended (or that this one replaced), so the list stays as long as
    // what still sounds; room for a few from the start, so a burst of them allocates nothing.
    std::erase_if(oneShots_, [&m](const OneShot& s) { return !m.isPlaying(s.voice); });
    if (oneShots_.capacity() == 0) oneShots_.reserve(static_cast<size_t>(m.rules.voicesPerClip) * 2);
    if (v != noVoice) oneShots_.push_back({v, scale});
}

void AudioSource::stop() {
    Mixer& m = mixer();
    m.stop(main_);
    main_ = noVoice;
    for (const OneShot& s : oneShots_)
        m.stop(s.voice);
    oneShots_.clear();
}

bool AudioSource::isPlaying() const {
    const Mixer& m = mixer();
    if (m.isPlaying(main_)) return true;
    return std::any_of(oneShots_.begin(), oneShots_.end(),
                       [&m](const OneShot& s) { return m.isPlaying(s.voice); });
}

void AudioSource::onEnable() {
    if (playOnAwake) play();
}

void AudioSource::onDisable() {
    stop();
}

void AudioSource::onDestroy() {
    stop();
}

} // namespace pp
