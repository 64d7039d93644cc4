/*
 * A software SDL renderer draws a draw list into an in-memory surface, whose pixels are read back
 * as packed RGBA bytes and stored as PNG. An offscreen renderer is drawn into first and its
 * picture copied out afterwards; the picture maker keeps one such renderer between calls and
 * converts what it reads back to straight alpha. Loading and saving go through the PNG functions
 * and throw AssetError on failure. The picture maker and the catalog reader catch that error and
 * hand back an empty image or a reason instead.
 */
#include "platform/sdl/screenshot.h"

#include "platform/log.h"
#include "platform/sdl/draw_renderer.h"
#include "platform/sdl/png_file.h"

#include <SDL.h>
#include <algorithm>
#include <cerrno>
#include <cstddef>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <png.h>
#include <sys/stat.h>
#include <system_error>
#include <unistd.h>

namespace pp {

// A position outside the picture reads as transparent black. Rows are packed without padding, so
// in a picture 10 wide the pixel (3, 2) starts at byte (2 * 10 + 3) * 4 = 92.
Color Picture::at(int x, int y) const {
    if (x < 0 || y < 0 || x >= width || y >= height) return {0, 0, 0, 0};
    const uint8_t* p =
        &rgba[(static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)) * 4];
    return Color::rgba8(p[0], p[1], p[2], p[3]);
}

Picture readPicture(const std::filesystem::path& file) {
    std::string why;
    SDL_Surface* loaded = loadPng(file, why);
    if (!loaded) throw AssetError("cannot read the picture " + file.string() + " (" + why + ")");
    // The loader may return palette indices or RGB24; after this there is one layout, four bytes a
    // pixel in the order R, G, B, A.
    SDL_Surface* s = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(loaded);
    if (!s) throw AssetError("cannot convert the picture " + file.string() + " (" + SDL_GetError() + ")");
    Picture p;
    p.width = s->w;
    p.height = s->h;
    size_t row = static_cast<size_t>(s->w) * 4;
    p.rgba.resize(row * static_cast<size_t>(s->h));
    SDL_LockSurface(s);
    // Copied row by row because a surface's pitch may be wider than its pixels, while the result
    // has no gaps.
    for (int y = 0; y < s->h; ++y)
        std::memcpy(&p.rgba[row * static_cast<size_t>(y)],
                    static_cast<const uint8_t*>(s->pixels) + y * s->pitch, row);
    SDL_UnlockSurface(s);
    SDL_FreeSurface(s);
    return p;
}

namespace {
PixelImage pixelsOf(Picture&& p) {
    PixelImage image;
    image.width = p.width;
    image.height = p.height;
    image.rgba = std::move(p.rgba);
    return image;
}
} // namespace

// The returned function holds the catalog by reference, so the catalog must outlive it. An id the
// catalog does not know gives an empty image silently; a picture that fails to read gives one too,
// but is logged.
std::function<PixelImage(TextureId)> catalogPictureReader(const AssetCatalog& catalog) {
    return [&catalog](TextureId id) {
        PixelImage image;
        const Asset* asset = catalog.find(AssetKind::Picture, textureName(id));
        if (!asset) return image;
        try {
            image = pixelsOf(readPicture(catalog.path(*asset)));
        } catch (const AssetError& e) {
            Log::error(e.what());
        }
        return image;
    };
}

void savePicture(const Picture& picture, const std::filesystem::path& file, bool keepAlpha) {
    // SDL will read width * height * 4 bytes straight from the vector, so the size must match
    // exactly: 3 x 2 needs 24.
    if (picture.width <= 0 || picture.height <= 0 ||
        picture.rgba.size() != static_cast<size_t>(picture.width) * static_cast<size_t>(picture.height) * 4)
        throw AssetError("no picture to write to " + file.string());
    auto failed = [&](const std::string& why) {
        return AssetError("cannot write the picture " + file.string() + " (" + why + ")");
    };
    std::error_code ec;
    // A link is not followed here, so one that points to a folder passes and is replaced by the
    // rename. A target that does not exist yet passes too.
    if (std::filesystem::is_directory(std::filesystem::symlink_status(file, ec)))
        throw failed("it is a folder");
    // SDL reads the pixels in place; it does not write through this pointer.
    void* pixels = const_cast<uint8_t*>(picture.rgba.data());
    SDL_Surface* rgba = SDL_CreateRGBSurfaceWithFormatFrom(pixels, picture.width, picture.height, 32,
                                                           picture.width * 4, SDL_PIXELFORMAT_RGBA32);
    // The conversion makes its own copy, so the surface borrowing the caller's pixels can go right
    // after. Without keepAlpha the alpha is dropped, not blended: colours stay as they are.
    SDL_Surface* rgb =
        rgba ? SDL_ConvertSurfaceFormat(rgba, keepAlpha ? SDL_PIXELFORMAT_RGBA32 : SDL_PIXELFORMAT_RGB24, 0)
             : nullptr;
    if (rgba) SDL_FreeSurface(rgba);
    if (!rgb) throw failed(SDL_GetError());
    // Written to a new file beside the target, then renamed over it, so a reader never sees half a
    // picture. The new file is made exclusively under a fresh name (mkstemp), so nothing planted
    // beside the target is followed; the rename replaces the target's name itself, a link too,
    // without writing where it points.
    std::filesystem::path folder = file.parent_path();
    // A bare file name has no parent; the new file must still be in the target's folder, since a
    // rename cannot cross file systems.
    if (folder.empty()) folder = ".";
    // For shots/a.png this is shots/.a.png.XXXXXX. mkstemp overwrites the X's in place, so part
    // then holds the real name for the rename and the unlink.
    std::string part = (folder / ("." + file.filename().string() + ".XXXXXX")).string();
    const int fd = mkstemp(part.data());
    if (fd < 0) {
        // Kept before the surface is freed, which could change errno.
        const std::string why = std::strerror(errno);
        SDL_FreeSurface(rgb);
        throw failed(why);
    }
    // mkstemp makes the file private; a picture gets the permissions any new file would.
    const mode_t mask = umask(0);
    umask(mask);
    fchmod(fd, 0666 & ~mask);
    std::string why = writePng(rgb, fd);
    SDL_FreeSurface(rgb);
    if (why.empty() && std::rename(part.c_str(), file.c_str()) != 0) why = std::strerror(errno);
    // A failed write or rename leaves the target as it was.
    if (!why.empty()) {
        ::unlink(part.c_str());
        throw failed(why);
    }
}

struct OffscreenRenderer::Impl {
    SDL_Surface* surface = nullptr;
    SDL_Renderer* renderer = nullptr;
    std::unique_ptr<DrawListRenderer> draw;

    ~Impl() {
        draw.reset(); // its textures belong to the renderer
        // The software renderer draws into the surface, so it is destroyed first.
        if (renderer) SDL_DestroyRenderer(renderer);
        if (surface) SDL_FreeSurface(surface);
    }
};

OffscreenRenderer::OffscreenRenderer(const AssetCatalog& catalog, int width, int height)
    : impl_(std::make_unique<Impl>()) {
    if (width < 1 || height < 1 || width > maxSide || height > maxSide)
        throw AssetError("cannot make a " + std::to_string(width) + " x " + std::to_string(height) +
                         " picture (at most " + std::to_string(maxSide) + " x " + std::to_string(maxSide) +
                         ")");
    impl_->surface = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
    if (impl_->surface) impl_->renderer = SDL_CreateSoftwareRenderer(impl_->surface);
    // Covers both failures, since without a surface no renderer is made. Impl's destructor frees
    // whatever exists when this throws.
    if (!impl_->renderer)
        throw AssetError("cannot make a " + std::to_string(width) + " x " + std::to_string(height) +
                         " picture (" + SDL_GetError() + ")");
    impl_->draw = std::make_unique<DrawListRenderer>(impl_->renderer, catalog);
}

OffscreenRenderer::~OffscreenRenderer() = default;

int OffscreenRenderer::width() const {
    return impl_->surface->w;
}
int OffscreenRenderer::height() const {
    return impl_->surface->h;
}

size_t OffscreenRenderer::geometryCalls() const {
    return impl_->draw->geometryCalls();
}
void OffscreenRenderer::setTextureBudget(size_t bytes) {
    impl_->draw->setTextureBudget(bytes);
}
FrameStats::Textures OffscreenRenderer::textureMemory() const {
    return impl_->draw->textureMemory();
}

size_t OffscreenRenderer::cachedTexts() const {
    return impl_->draw->cachedTexts();
}
void OffscreenRenderer::render(const DrawList& list) {
    impl_->draw->render(list, width(), height());
    // SDL may queue draw commands; flushing carries them out on the surface.
    SDL_RenderFlush(impl_->renderer);
}

void OffscreenRenderer::renderRegion(const DrawList& list, Rect region) {
    impl_->draw->renderRegion(list, region, width(), height());
    SDL_RenderFlush(impl_->renderer);
}

Picture OffscreenRenderer::picture() const {
    Picture p;
    p.width = width();
    p.height = height();
    p.rgba.resize(static_cast<size_t>(p.width) * static_cast<size_t>(p.height) * 4);
    SDL_RenderReadPixels(impl_->renderer, nullptr, SDL_PIXELFORMAT_RGBA32, p.rgba.data(), p.width * 4);
    return p;
}

PixelImage OffscreenPictureMaker::render(const DrawList& list, Rect region, int width, int height) {
    PixelImage image;
    try {
        // A renderer has a fixed size, so another size needs a new one; the same size reuses it
        // with its fonts and textures.
        if (!renderer_ || renderer_->width() != width || renderer_->height() != height)
            renderer_ = std::make_unique<OffscreenRenderer>(catalog_, width, height);
        renderer_->renderRegion(list, region);
        Picture p = renderer_->picture();
        // Blended onto transparency, the colours come out premultiplied: the picture is straight.
        for (size_t i = 0; i + 3 < p.rgba.size(); i += 4) {
            const unsigned a = p.rgba[i + 3];
            // Alpha 0 has no colour to recover and would divide by zero; at 255 both forms are
            // equal.
            if (a == 0 || a == 255) continue;
            // Divides by alpha, rounding to nearest: 64 at alpha 128 becomes (64 * 255 + 64) / 128
            // = 128. The limit catches a channel that rounding left above its alpha.
            for (size_t k = 0; k < 3; ++k)
                p.rgba[i + k] = static_cast<uint8_t>(std::min(255u, (p.rgba[i + k] * 255u + a / 2) / a));
        }
        image = pixelsOf(std::move(p));
    } catch (const AssetError& e) {
        Log::error(e.what());
    }
    return image;
}

std::string OffscreenPictureMaker::writePng(const PixelImage& picture, const std::filesystem::path& file) {
    try {
        savePicture(Picture{picture.width, picture.height, picture.rgba}, file, true);
        return {};
    } catch (const AssetError& e) {
        return e.what();
    }
}

// A file that is missing or does not read gives an empty image, with nothing logged.
PixelImage OffscreenPictureMaker::readPng(const std::filesystem::path& file) {
    try {
        return pixelsOf(readPicture(file));
    } catch (const AssetError&) {
        return {};
    }
}

void writeScreenshot(const DrawList& list, const AssetCatalog& catalog, int width, int height,
                     const std::filesystem::path& file) {
    OffscreenRenderer r(catalog, width, height);
    r.render(list);
    r.save(file);
}

} // namespace pp
