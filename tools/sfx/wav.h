#pragma once
// 16-bit PCM WAV output.
#include "sfx/audio.h"

#include <cstdint>
#include <string>
#include <vector>

namespace pp::sfx {

// The complete file: a RIFF header, a "fmt " chunk and a "data" chunk of little-endian samples.
std::vector<std::uint8_t> encodeWav(const Audio& audio);

// Writes through a temporary file and renames it, so a failed write never leaves a truncated
// file that a build would take as up to date. Throws std::runtime_error naming the path.
void writeWavFile(const std::string& path, const Audio& audio);

} // namespace pp::sfx
