/*
 * Encodes six samples as a WAV file in memory and reads the bytes back by offset, once as mono and
 * once as stereo. The small readers assemble little-endian numbers by hand, so the result does not
 * depend on the machine's byte order.
 */
#include "sfx/wav.h"

#include <cstdint>
#include <cstring>
#include <gtest/gtest.h>
#include <string>

namespace {

// The top byte is made unsigned before the shift, since 0x80 or more moved up by 24 would not fit
// a signed int.
std::uint32_t read32(const std::vector<std::uint8_t>& b, std::size_t at) {
    return b[at] | (b[at + 1] << 8) | (b[at + 2] << 16) | (static_cast<std::uint32_t>(b[at + 3]) << 24);
}
std::uint16_t read16(const std::vector<std::uint8_t>& b, std::size_t at) {
    return static_cast<std::uint16_t>(b[at] | (b[at + 1] << 8));
}
std::string tag(const std::vector<std::uint8_t>& b, std::size_t at) {
    return std::string(reinterpret_cast<const char*>(b.data() + at), 4);
}

} // namespace

TEST(Wav, HeaderDescribesSixteenBitPcmAndSamplesAreLittleEndian) {
    for (int channels : {1, 2}) {
        SCOPED_TRACE(channels);
        pp::sfx::Audio audio;
        audio.channels = channels;
        audio.samples = {0.0, 1.0, -1.0, 0.5, 2.0, -0.25};
        const auto bytes = pp::sfx::encodeWav(audio);
        // Six samples of two bytes follow the 44-byte header. The test stops here on a wrong size,
        // because the readers check no bounds.
        ASSERT_EQ(bytes.size(), 44u + 12u);
        EXPECT_EQ(tag(bytes, 0), "RIFF");
        // The RIFF size leaves out its own tag and size field: 56 - 8 = 48.
        EXPECT_EQ(read32(bytes, 4), bytes.size() - 8);
        EXPECT_EQ(tag(bytes, 8), "WAVE");
        EXPECT_EQ(tag(bytes, 12), "fmt ");
        EXPECT_EQ(read32(bytes, 16), 16u);
        EXPECT_EQ(read16(bytes, 20), 1); // PCM
        EXPECT_EQ(read16(bytes, 22), channels);
        EXPECT_EQ(read32(bytes, 24), 44100u);
        EXPECT_EQ(read32(bytes, 28), 44100u * 2u * static_cast<unsigned>(channels));
        EXPECT_EQ(read16(bytes, 32), 2 * channels);
        EXPECT_EQ(read16(bytes, 34), 16);
        EXPECT_EQ(tag(bytes, 36), "data");
        EXPECT_EQ(read32(bytes, 40), 12u);
        // The scale is 32767 with rounding: 0.5 gives 16383.5 and so 16384, -0.25 gives -8191.75
        // and so -8192. The 2.0 is clamped to full scale, and -1.0 stops at -32767.
        const std::int16_t expected[] = {0, 32767, -32767, 16384, 32767, -8192};
        for (std::size_t i = 0; i < 6; ++i)
            EXPECT_EQ(static_cast<std::int16_t>(read16(bytes, 44 + 2 * i)), expected[i]) << "sample " << i;
    }
}
