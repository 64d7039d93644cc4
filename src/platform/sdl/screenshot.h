#pragma once
// Pictures of frames without a window: the draw list rasterised by SDL's software renderer, the
// same drawing code the window uses, so a screenshot at the window's size matches the window.
//
//   OffscreenRenderer r(assets(), 1080, 1920);
//   r.render(engine.drawList());
//   r.save("gallery.png");
//
// Errors (a picture or font that does not load, a file that cannot be written) throw AssetError
// naming the file.
#include "platform/asset_catalog.h"
#include "platform/draw_list.h"
#include "platform/frame_stats.h"
#include "platform/picture_maker.h"
#include "platform/pixel_image.h"

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <vector>

namespace pp {

// An RGBA picture, rows from the top.
struct Picture {
    int width = 0, height = 0;
    std::vector<uint8_t> rgba;

    Color at(int x, int y) const; // (0, 0) is the top-left pixel
};

// Reads a PNG.
Picture readPicture(const std::filesystem::path& file);
// Writes a PNG to a new file beside file, renamed over it; throws AssetError with the reason when
// it cannot (a folder at file, say). An RGB one unless keepAlpha (a frame is opaque).
void savePicture(const Picture& picture, const std::filesystem::path& file, bool keepAlpha = false);
// Reads the catalog's pictures by texture id, for Engine::setPictureReader (masks, scratch
// pictures, composed pictures). A picture it cannot read is logged and comes back empty.
std::function<PixelImage(TextureId)> catalogPictureReader(const AssetCatalog& catalog);

class OffscreenRenderer {
public:
    // The widest and tallest picture it makes: 8192 x 8192 is a quarter of a gigabyte of pixels
    // already, and a larger one would only exhaust the memory.
    static constexpr int maxSide = 8192;

    // Throws AssetError for a size outside 1..maxSide on either side.
    OffscreenRenderer(const AssetCatalog& catalog, int width, int height);
    ~OffscreenRenderer();
    OffscreenRenderer(const OffscreenRenderer&) = delete;
    OffscreenRenderer& operator=(const OffscreenRenderer&) = delete;

    int width() const;
    int height() const;
    // Draws one frame (the whole image: canvas and letterbox bars).
    void render(const DrawList& list);
    // Draws only the region (canvas pixels) of the list over the whole picture, on transparency.
    void renderRegion(const DrawList& list, Rect region);
    // Geometry calls the last frame made: one per run of triangles of one texture and clip.
    size_t geometryCalls() const;
    // The pictures' texture budget (DrawListRenderer::setTextureBudget) and what they hold.
    void setTextureBudget(size_t bytes);
    FrameStats::Textures textureMemory() const;
    // Rendered strings kept for the next frames.
    size_t cachedTexts() const;
    Picture picture() const;
    void save(const std::filesystem::path& file) const { savePicture(picture(), file); }

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

// The engine's PictureMaker on this renderer: pictures of objects drawn off screen (one renderer
// kept for the last size asked), PNG files through libpng.
class OffscreenPictureMaker final : public PictureMaker {
public:
    explicit OffscreenPictureMaker(const AssetCatalog& catalog) : catalog_(catalog) {}
    PixelImage render(const DrawList& list, Rect region, int width, int height) override;
    std::string writePng(const PixelImage& picture, const std::filesystem::path& file) override;
    PixelImage readPng(const std::filesystem::path& file) override;

private:
    const AssetCatalog& catalog_;
    std::unique_ptr<OffscreenRenderer> renderer_;
};

// Renders the list once at this size and writes it to file as PNG.
void writeScreenshot(const DrawList& list, const AssetCatalog& catalog, int width, int height,
                     const std::filesystem::path& file);

} // namespace pp
