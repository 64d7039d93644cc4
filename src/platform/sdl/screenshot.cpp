#include "platform/sdl/screenshot.h"

#include "platform/log.h"
#include "platform/sdl/draw_renderer.h"

#include <SDL.h>
#include <SDL_image.h>
#include <cstring>
#include <system_error>

namespace pp {

Color Picture::at(int x, int y) const {
    if (x < 0 || y < 0 || x >= width || y >= height) return {0, 0, 0, 0};
    const uint8_t* p =
        &rgba[(static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)) * 4];
    return Color::rgba8(p[0], p[1], p[2], p[3]);
}

Picture readPicture(const std::filesystem::path& file) {
    SDL_Surface* loaded = IMG_Load(file.string().c_str());
    if (!loaded) throw AssetError("cannot read the picture " + file.string() + " (" + IMG_GetError() + ")");
    SDL_Surface* s = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(loaded);
    if (!s) throw AssetError("cannot convert the picture " + file.string() + " (" + SDL_GetError() + ")");
    Picture p;
    p.width = s->w;
    p.height = s->h;
    size_t row = static_cast<size_t>(s->w) * 4;
    p.rgba.resize(row * static_cast<size_t>(s->h));
    SDL_LockSurface(s);
    for (int y = 0; y < s->h; ++y)
        std::memcpy(&p.rgba[row * static_cast<size_t>(y)],
                    static_cast<const uint8_t*>(s->pixels) + y * s->pitch, row);
    SDL_UnlockSurface(s);
    SDL_FreeSurface(s);
    return p;
}

std::function<PixelImage(TextureId)> catalogPictureReader(const AssetCatalog& catalog) {
    return [&catalog](TextureId id) {
        PixelImage image;
        const Asset* asset = catalog.find(AssetKind::Picture, textureName(id));
        if (!asset) return image;
        try {
            Picture p = readPicture(catalog.path(*asset));
            image.width = p.width;
            image.height = p.height;
            image.rgba = std::move(p.rgba);
        } catch (const AssetError& e) {
            Log::error(e.what());
        }
        return image;
    };
}

void savePicture(const Picture& picture, const std::filesystem::path& file) {
    if (picture.width <= 0 || picture.height <= 0 ||
        picture.rgba.size() != static_cast<size_t>(picture.width) * static_cast<size_t>(picture.height) * 4)
        throw AssetError("no picture to write to " + file.string());
    // SDL reads the pixels in place; it does not write through this pointer.
    void* pixels = const_cast<uint8_t*>(picture.rgba.data());
    SDL_Surface* rgba = SDL_CreateRGBSurfaceWithFormatFrom(pixels, picture.width, picture.height, 32,
                                                           picture.width * 4, SDL_PIXELFORMAT_RGBA32);
    SDL_Surface* rgb = rgba ? SDL_ConvertSurfaceFormat(rgba, SDL_PIXELFORMAT_RGB24, 0) : nullptr;
    if (rgba) SDL_FreeSurface(rgba);
    if (!rgb) throw AssetError("cannot write " + file.string() + " (" + SDL_GetError() + ")");
    // Written beside and renamed, so a reader never sees half a file.
    std::filesystem::path part = file;
    part += ".tmp";
    int result = IMG_SavePNG(rgb, part.string().c_str());
    SDL_FreeSurface(rgb);
    std::error_code ec;
    if (result == 0) std::filesystem::rename(part, file, ec);
    if (result != 0 || ec) {
        std::filesystem::remove(part, ec);
        throw AssetError("cannot write the picture " + file.string() + " (" +
                         (result != 0 ? std::string(IMG_GetError()) : ec.message()) + ")");
    }
}

struct OffscreenRenderer::Impl {
    SDL_Surface* surface = nullptr;
    SDL_Renderer* renderer = nullptr;
    std::unique_ptr<DrawListRenderer> draw;

    ~Impl() {
        draw.reset(); // its textures belong to the renderer
        if (renderer) SDL_DestroyRenderer(renderer);
        if (surface) SDL_FreeSurface(surface);
    }
};

OffscreenRenderer::OffscreenRenderer(const AssetCatalog& catalog, int width, int height)
    : impl_(std::make_unique<Impl>()) {
    impl_->surface = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
    if (impl_->surface) impl_->renderer = SDL_CreateSoftwareRenderer(impl_->surface);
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
void OffscreenRenderer::render(const DrawList& list) {
    impl_->draw->render(list, width(), height());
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

void writeScreenshot(const DrawList& list, const AssetCatalog& catalog, int width, int height,
                     const std::filesystem::path& file) {
    OffscreenRenderer r(catalog, width, height);
    r.render(list);
    r.save(file);
}

} // namespace pp
