#pragma once
// PNG files read into and written from SDL surfaces, on libpng.
//
// A palette picture without transparency is read as 8-bit indices with its palette: a quarter of
// the bytes of RGBA while it waits to be converted into a texture. Any other picture is read as
// RGB24 or RGBA32 (palette transparency, grey and 16-bit channels expanded).
#include <filesystem>
#include <string>

struct SDL_Surface;

namespace pp {

// The picture in file, or null with the reason in why (a missing, damaged or cut-short file).
SDL_Surface* loadPng(const std::filesystem::path& file, std::string& why);
// Writes the surface (RGB24 or RGBA32) as PNG into fd, synced to disk, and closes fd; the reason
// it failed, or nothing.
std::string writePng(SDL_Surface* surface, int fd);

} // namespace pp
