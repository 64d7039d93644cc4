#pragma once
// Pictures made and kept as files while the game runs: part of a frame drawn off screen, and PNG
// files written and read. The realisation gives the engine one (Engine::setPictureMaker); without
// it nothing is drawn and nothing is written.
#include "platform/draw_list.h"
#include "platform/pixel_image.h"

#include <filesystem>
#include <string>

namespace pp {

class PictureMaker {
public:
    virtual ~PictureMaker() = default;
    // The part region (canvas pixels) of the list drawn into a width x height picture, transparent
    // where nothing is drawn, in straight alpha. Empty when it cannot be made.
    virtual PixelImage render(const DrawList& list, Rect region, int width, int height) = 0;
    // Writes the picture as an RGBA PNG to a new file beside file, renamed over it, so a crash
    // never leaves half a picture under its name. Empty, or the reason it failed.
    virtual std::string writePng(const PixelImage& picture, const std::filesystem::path& file) = 0;
    // The picture in the file; empty when it cannot be read.
    virtual PixelImage readPng(const std::filesystem::path& file) = 0;
};

} // namespace pp
