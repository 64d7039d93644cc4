#include "platform/sdl/channel_mix.h"

#include "platform/log.h"

#include <SDL.h>
#include <algorithm>
#include <bit>
#include <cstring>
#include <vorbis/vorbisfile.h>

namespace pp {

namespace {

constexpr int blockFrames = 1024; // the sum is made this many frames at a time
constexpr int readBytes = 4096;   // what one read of a file asks for
constexpr int bigEndian = std::endian::native == std::endian::big ? 1 : 0;

// An Ogg Vorbis file open for reading, closed with it.
struct OggFile {
    OggVorbis_File vf{};
    bool open = false;
    int channels = 1;
    long rate = ChannelMix::rate;

    OggFile() = default;
    OggFile(const OggFile&) = delete;
    OggFile& operator=(const OggFile&) = delete;
    ~OggFile() {
        if (open) ov_clear(&vf);
    }

    // False with why when the file is not a sound the mixer can play.
    bool openFile(const std::filesystem::path& path, std::string& why) {
        if (ov_fopen(path.string().c_str(), &vf) != 0) {
            why = "not a readable Ogg Vorbis file";
            return false;
        }
        open = true;
        const vorbis_info* info = ov_info(&vf, -1);
        if (!info || info->channels < 1 || info->channels > 2 || info->rate <= 0) {
            why = "only mono and stereo sounds play";
            return false;
        }
        channels = info->channels;
        rate = info->rate;
        return true;
    }

    // Up to bytes of 16-bit samples; 0 at the end of the file, with why set if it was damaged.
    long read(char* into, int bytes, std::string& why) {
        for (;;) {
            int section = 0;
            long n = ov_read(&vf, into, bytes, bigEndian, 2, 1, &section);
            if (n == OV_HOLE) continue; // a break in the pages: the decoder goes on past it
            if (n < 0) {
                why = "the file is damaged";
                return 0;
            }
            return n;
        }
    }
};

// Converts samples between rates with SDL's resampler (for sounds made at another rate).
struct RateConverter {
    SDL_AudioStream* stream = nullptr;
    RateConverter(int channels, long from) {
        stream = SDL_NewAudioStream(AUDIO_S16SYS, static_cast<Uint8>(channels), static_cast<int>(from),
                                    AUDIO_S16SYS, static_cast<Uint8>(channels), ChannelMix::rate);
    }
    RateConverter(const RateConverter&) = delete;
    RateConverter& operator=(const RateConverter&) = delete;
    ~RateConverter() {
        if (stream) SDL_FreeAudioStream(stream);
    }
};

} // namespace

// A long clip read from its file as it plays. A loop seeks back to the first sample when the last
// has been read, inside the same read, so the two ends meet with nothing between them; a file at
// another rate runs through one converter across the seam for the same reason.
struct ChannelMix::Stream {
    std::string name;
    OggFile file;
    std::unique_ptr<RateConverter> converter;
    bool loop = false;
    float gain = 1;
    bool ended = false;   // every sample has been played
    bool drained = false; // the file is read to its end and the converter flushed
    bool readSinceStart = false;
    std::vector<char> bytes = std::vector<char>(readBytes);

    // Bytes of the file at its own rate, from its start again when it loops; 0 at its end.
    long pull(char* into, int size, std::string& why) {
        for (;;) {
            long n = file.read(into, size, why);
            if (n > 0) {
                readSinceStart = true;
                return n;
            }
            // A file with no samples at all would seek for ever.
            if (!loop || !why.empty() || !readSinceStart || ov_pcm_seek(&file.vf, 0) != 0) return 0;
            readSinceStart = false;
        }
    }

    // Up to frames of the clip at the mix's rate; fewer only where it ends.
    int read(std::int16_t* out, int frames, std::string& why) {
        const int frameBytes = 2 * file.channels;
        const int want = frames * frameBytes;
        char* to = reinterpret_cast<char*>(out);
        int got = 0;
        while (got < want && !ended) {
            if (!converter) {
                long n = pull(to + got, want - got, why);
                if (n == 0) break;
                got += static_cast<int>(n);
                continue;
            }
            int n = SDL_AudioStreamGet(converter->stream, to + got, want - got);
            if (n < 0) {
                why = SDL_GetError();
                break;
            }
            got += n;
            if (got == want || (drained && n == 0)) break;
            if (drained) continue;
            long m = pull(bytes.data(), readBytes, why);
            if (m > 0 && SDL_AudioStreamPut(converter->stream, bytes.data(), static_cast<int>(m)) != 0) {
                why = SDL_GetError();
                break;
            }
            if (m == 0) {
                SDL_AudioStreamFlush(converter->stream);
                drained = true;
            }
        }
        if (got < want) ended = true;
        return got / frameBytes;
    }
};

ChannelMix::ChannelMix(const AssetCatalog& catalog, int channels, double streamFrom)
    : catalog_(catalog), streamFrom_(streamFrom), channels_(static_cast<std::size_t>(std::max(channels, 1))),
      block_(2 * blockFrames) {}

ChannelMix::~ChannelMix() = default;

const ChannelMix::Pcm* ChannelMix::decoded(const std::string& name) {
    auto it = clips_.find(name);
    if (it != clips_.end()) {
        if (it->second) it->second->started = ++starts_;
        return it->second.get();
    }
    std::unique_ptr<Pcm> pcm;
    std::string why;
    if (const Asset* a = catalog_.find(AssetKind::Sound, name)) {
        OggFile file;
        if (file.openFile(catalog_.path(*a), why)) {
            pcm = std::make_unique<Pcm>();
            pcm->channels = file.channels;
            if (ogg_int64_t total = ov_pcm_total(&file.vf, -1); total > 0)
                pcm->samples.reserve(static_cast<std::size_t>(total) *
                                     static_cast<std::size_t>(file.channels));
            std::vector<char> bytes(readBytes);
            while (long n = file.read(bytes.data(), readBytes, why)) {
                const auto* s = reinterpret_cast<const std::int16_t*>(bytes.data());
                pcm->samples.insert(pcm->samples.end(), s, s + n / 2);
            }
            if (why.empty() && file.rate != rate) {
                RateConverter convert(file.channels, file.rate);
                // As many frames as the clip lasts at the mix's rate, so a loop keeps its length
                // (the converter's flush pads the end).
                const auto frames = static_cast<std::size_t>(
                    (static_cast<long long>(pcm->frames()) * rate + file.rate - 1) / file.rate);
                std::vector<std::int16_t> at(frames * static_cast<std::size_t>(file.channels));
                const int bytesIn = static_cast<int>(pcm->samples.size() * 2);
                int bytesOut = -1;
                if (convert.stream && SDL_AudioStreamPut(convert.stream, pcm->samples.data(), bytesIn) == 0 &&
                    SDL_AudioStreamFlush(convert.stream) == 0)
                    bytesOut = SDL_AudioStreamGet(convert.stream, at.data(), static_cast<int>(at.size() * 2));
                if (bytesOut < 0) why = std::string("its rate cannot be converted: ") + SDL_GetError();
                at.resize(static_cast<std::size_t>(std::max(bytesOut, 0)) / 2);
                pcm->samples = std::move(at);
            }
            if (why.empty() && pcm->frames() == 0) why = "the file holds no sound";
            if (!why.empty())
                pcm.reset();
            else
                pcm->samples.shrink_to_fit();
        }
        if (!pcm) Log::error("cannot play the sound \"" + name + "\": " + why);
    } else {
        Log::error("no sound is named \"" + name + "\" in the asset catalog");
    }
    if (pcm) {
        pcm->started = ++starts_;
        clipBytes_ += pcm->samples.size() * sizeof(std::int16_t);
    }
    // A sound that cannot be decoded is remembered as such, so it is reported once.
    const Pcm* kept = clips_.emplace(name, std::move(pcm)).first->second.get();
    keepClipsToBudget(kept);
    return kept;
}

void ChannelMix::keepClipsToBudget(const Pcm* keep) {
    std::vector<std::unique_ptr<Pcm>> gone; // freed after the lock, so the device never waits
    std::lock_guard hold(lock_);
    while (clipBytes_ > clipBudgetBytes) {
        auto oldest = clips_.end();
        for (auto it = clips_.begin(); it != clips_.end(); ++it) {
            const Pcm* p = it->second.get();
            if (!p || p == keep) continue;
            if (std::any_of(channels_.begin(), channels_.end(), [&](const Channel& c) { return c.pcm == p; }))
                continue;
            if (oldest == clips_.end() || p->started < oldest->second->started) oldest = it;
        }
        if (oldest == clips_.end()) break;
        clipBytes_ -= oldest->second->samples.size() * sizeof(std::int16_t);
        gone.push_back(std::move(oldest->second));
        clips_.erase(oldest);
    }
}

std::unique_ptr<ChannelMix::Stream> ChannelMix::openStream(const AudioClip& clip, bool loop) {
    const Asset* a = catalog_.find(AssetKind::Sound, clip.name);
    std::string why = "no sound of that name is in the asset catalog";
    auto stream = std::make_unique<Stream>();
    stream->name = clip.name;
    stream->loop = loop;
    if (a && stream->file.openFile(catalog_.path(*a), why)) {
        if (stream->file.rate == rate) return stream;
        stream->converter = std::make_unique<RateConverter>(stream->file.channels, stream->file.rate);
        if (stream->converter->stream) return stream;
        why = std::string("its rate cannot be converted: ") + SDL_GetError();
    }
    Log::error("cannot play the sound \"" + clip.name + "\": " + why);
    clips_.emplace(clip.name, nullptr);
    return nullptr;
}

bool ChannelMix::start(int channel, const AudioClip& clip, bool loop, float gain) {
    if (channel < 0 || channel >= static_cast<int>(channels_.size())) return false;
    gain = std::clamp(gain, 0.0f, 1.0f);
    bool streamFree = false;
    {
        std::lock_guard hold(lock_);
        streamFree = !stream_ || stream_->ended;
    }
    // Files are opened and decoded outside the lock, so the device never waits for them; what
    // this replaces is closed after it.
    std::unique_ptr<Stream> replaced;
    // A long clip already decoded (it came while the stream was taken), or known not to play,
    // is not opened again.
    if (clip.duration >= streamFrom_ && streamFree && !clips_.contains(clip.name)) {
        std::unique_ptr<Stream> stream = openStream(clip, loop);
        if (!stream) return false;
        stream->gain = gain;
        std::lock_guard hold(lock_);
        replaced = std::move(stream_);
        stream_ = std::move(stream);
        streamChannel_ = channel;
        channels_[static_cast<std::size_t>(channel)].pcm = nullptr;
        return true;
    }
    const Pcm* pcm = decoded(clip.name);
    if (!pcm) return false;
    std::lock_guard hold(lock_);
    if (channel == streamChannel_) {
        replaced = std::move(stream_);
        streamChannel_ = -1;
    }
    channels_[static_cast<std::size_t>(channel)] = {pcm, 0, loop, gain};
    return true;
}

void ChannelMix::halt(int channel) {
    if (channel < 0 || channel >= static_cast<int>(channels_.size())) return;
    std::unique_ptr<Stream> halted;
    std::lock_guard hold(lock_);
    if (channel == streamChannel_) {
        halted = std::move(stream_);
        streamChannel_ = -1;
    }
    channels_[static_cast<std::size_t>(channel)].pcm = nullptr;
}

void ChannelMix::setGain(int channel, float gain) {
    if (channel < 0 || channel >= static_cast<int>(channels_.size())) return;
    gain = std::clamp(gain, 0.0f, 1.0f);
    std::lock_guard hold(lock_);
    if (channel == streamChannel_ && stream_)
        stream_->gain = gain;
    else
        channels_[static_cast<std::size_t>(channel)].gain = gain;
}

bool ChannelMix::sounding(int channel) const {
    if (channel < 0 || channel >= static_cast<int>(channels_.size())) return false;
    std::lock_guard hold(lock_);
    if (channel == streamChannel_) return stream_ && !stream_->ended;
    return channels_[static_cast<std::size_t>(channel)].pcm != nullptr;
}

void ChannelMix::add(float* out, const std::int16_t* samples, int channels, int frames, float gain) {
    const float scale = gain / 32768.0f;
    if (channels == 1) {
        // A mono clip sounds at its full level on both sides.
        for (int f = 0; f < frames; ++f) {
            const float v = samples[f] * scale;
            out[2 * f] += v;
            out[2 * f + 1] += v;
        }
        return;
    }
    for (int i = 0; i < 2 * frames; ++i)
        out[i] += samples[i] * scale;
}

void ChannelMix::sum(float* out, int frames) {
    std::fill(out, out + 2 * static_cast<std::ptrdiff_t>(std::max(frames, 0)), 0.0f);
    std::lock_guard hold(lock_);
    for (int at = 0; at < frames; at += blockFrames) {
        const int len = std::min(blockFrames, frames - at);
        float* to = out + 2 * static_cast<std::ptrdiff_t>(at);
        for (Channel& c : channels_) {
            for (int done = 0; c.pcm && done < len;) {
                const std::size_t n = c.pcm->frames();
                const int take = static_cast<int>(
                    std::min<std::size_t>(static_cast<std::size_t>(len - done), n - c.frame));
                add(to + 2 * done,
                    c.pcm->samples.data() + c.frame * static_cast<std::size_t>(c.pcm->channels),
                    c.pcm->channels, take, c.gain);
                c.frame += static_cast<std::size_t>(take);
                done += take;
                if (c.frame < n) continue;
                c.frame = 0;
                if (!c.loop) c.pcm = nullptr;
            }
        }
        if (stream_ && !stream_->ended) {
            std::string why;
            const int got = stream_->read(block_.data(), len, why);
            add(to, block_.data(), stream_->file.channels, got, stream_->gain);
            if (!why.empty()) {
                stream_->ended = true;
                errors_.push_back("the sound \"" + stream_->name + "\" stopped: " + why);
            }
        }
    }
}

void ChannelMix::mix(float* out, int frames) {
    sum(out, frames);
    limiter_.process(out, static_cast<std::size_t>(std::max(frames, 0)));
}

void ChannelMix::reportErrors() {
    std::vector<std::string> errors;
    {
        std::lock_guard hold(lock_);
        errors.swap(errors_);
    }
    for (const std::string& e : errors)
        Log::error(e);
}

} // namespace pp
