#pragma once
// The desktop mixer's channels and their sum, without the device: clips by the catalog's name,
// short ones decoded whole on first use and kept up to a budget (the least recently started that
// is not sounding goes first, and is decoded again when next played), long ones (music) read from
// their file as they play. mix() writes what the device plays next; the device's thread calls it while the game's
// thread starts, halts and sets the gain of channels, so every operation takes one lock.
//
//   ChannelMix mix(catalog, 16);
//   mix.start(0, catalog.sound("sfx_click"), /*loop*/ false, 0.8f);
//   mix.mix(out, 1024);   // interleaved stereo float, through the master limiter
#include "platform/asset_catalog.h"
#include "platform/audio_clip.h"
#include "platform/soft_limiter.h"

#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <unordered_map>
#include <vector>

namespace pp {

class ChannelMix {
public:
    static constexpr int rate = 44100; // frames a second of what mix() writes, always stereo
    // Clips at least this long stream from their file instead of being decoded whole.
    static constexpr double streamedSeconds = 20;
    // Decoded samples kept above this are let go: a session's effects would otherwise stay
    // decoded for good (3 MB of them), though a few are played often.
    std::size_t clipBudgetBytes = std::size_t{1} << 20;

    ChannelMix(const AssetCatalog& catalog, int channels, double streamFrom = streamedSeconds);
    ~ChannelMix();
    ChannelMix(const ChannelMix&) = delete;
    ChannelMix& operator=(const ChannelMix&) = delete;

    // Plays clip from its start on channel at gain (0..1). The one stream goes to the first long
    // clip; a long clip while the stream plays is decoded whole. False (and said once in the log)
    // when the clip's file cannot be opened or decoded.
    bool start(int channel, const AudioClip& clip, bool loop, float gain);
    void halt(int channel);
    void setGain(int channel, float gain);
    bool sounding(int channel) const;

    // Adds every sounding channel, each at its gain, into out (frames of interleaved stereo,
    // overwritten): the bare sum, as the limiter receives it.
    void sum(float* out, int frames);
    // The sum through the master limiter: what the device plays.
    void mix(float* out, int frames);

    // Logs what went wrong while mixing (a stream that could not be read on), on the caller's
    // thread; mixing itself never logs.
    void reportErrors();
    // The bytes of samples of the clips kept decoded.
    std::size_t decodedBytes() const { return clipBytes_; }

private:
    // A clip decoded whole: 16-bit samples at rate, mono or interleaved stereo.
    struct Pcm {
        int channels = 1;
        std::vector<std::int16_t> samples;
        std::size_t frames() const { return samples.size() / static_cast<std::size_t>(channels); }
        std::uint64_t started = 0; // when it was last started, in starts of decoded clips
    };
    struct Channel {
        const Pcm* pcm = nullptr; // null: silent, or the stream's channel
        std::size_t frame = 0;
        bool loop = false;
        float gain = 1;
    };
    struct Stream; // a file being read as it plays

    const Pcm* decoded(const std::string& name);
    // Lets go of the least recently started clips that nothing sounds, but keep, until the
    // decoded samples fit the budget.
    void keepClipsToBudget(const Pcm* keep);
    std::unique_ptr<Stream> openStream(const AudioClip& clip, bool loop);
    static void add(float* out, const std::int16_t* samples, int channels, int frames, float gain);

    const AssetCatalog& catalog_;
    double streamFrom_;
    mutable std::mutex lock_;
    std::vector<Channel> channels_;
    // A clip is let go only while no channel plays it, so a channel's pointer stays good; a clip
    // that cannot be decoded is kept as null, so it is reported once.
    std::unordered_map<std::string, std::unique_ptr<Pcm>> clips_;
    std::size_t clipBytes_ = 0;
    std::uint64_t starts_ = 0;
    std::unique_ptr<Stream> stream_;
    int streamChannel_ = -1;          // the channel the stream plays on, or -1
    std::vector<std::int16_t> block_; // the stream's samples for one block of the sum
    std::vector<std::string> errors_;
    SoftLimiter limiter_{rate, 2};
};

} // namespace pp
