#include "platform/sdl/draw_renderer.h"

#include "platform/log.h"
#include "platform/screen.h"
#include "platform/sdl/png_file.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <condition_variable>
#include <exception>
#include <functional>
#include <mutex>
#include <thread>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace pp {

namespace {
Uint8 channel(float v) {
    return static_cast<Uint8>(clamp01(v) * 255.0f + 0.5f);
}
SDL_Color sdlColor(Color c) {
    return {channel(c.r), channel(c.g), channel(c.b), channel(c.a)};
}

// What the canvas shows where the scene draws nothing: Cream, the palette's neutral.
constexpr SDL_Color canvasColor{0xff, 0xf6, 0xe9, 255};

SDL_Rect intersect(SDL_Rect a, SDL_Rect b) {
    SDL_Rect r{};
    if (!SDL_IntersectRect(&a, &b, &r)) return {a.x, a.y, 0, 0};
    return r;
}
} // namespace

PicturesAhead::PicturesAhead(const AssetCatalog& catalog, const DrawList& list, const Screen& window)
    : catalog_(catalog), window_(window) {
    for (const DrawCommand& c : list.commands) {
        if (c.texture == 0 || dynamicTexture(c.texture)) continue;
        if (std::any_of(items_.begin(), items_.end(), [&](const Item& i) { return i.id == c.texture; }))
            continue;
        if (const Asset* a = catalog_.find(AssetKind::Picture, textureName(c.texture)))
            items_.push_back({c.texture, a, {}});
    }
    auto next = std::make_shared<std::atomic<size_t>>(0);
    auto work = [this, next] {
        for (size_t i; (i = next->fetch_add(1)) < items_.size();) {
            DecodedPicture d = decodePicture(catalog_, *items_[i].asset, window_, true);
            std::lock_guard<std::mutex> hold(lock_);
            items_[i].decoded = d;
            items_[i].done = true;
            finished_.notify_all();
        }
    };
    const size_t cores = std::max(1u, std::thread::hardware_concurrency());
    for (size_t i = 0; i < std::min(items_.size(), cores); ++i)
        workers_.emplace_back(work);
}

PicturesAhead::~PicturesAhead() {
    for (std::thread& t : workers_)
        t.join();
    for (Item& i : items_)
        if (!i.taken) freePicture(i.decoded);
}

bool PicturesAhead::take(TextureId id, const Screen& window, bool crop, DecodedPicture& out) {
    std::unique_lock<std::mutex> hold(lock_);
    auto it = std::find_if(items_.begin(), items_.end(), [&](const Item& i) { return i.id == id; });
    if (it == items_.end() || it->taken) return false;
    finished_.wait(hold, [&] { return it->done; });
    // A background kept smaller than this window needs is decoded again.
    const DecodedPicture& d = it->decoded;
    if (d.surface && !d.fit.holds(fitPicture(d.fullWidth, d.fullHeight, window, crop))) return false;
    it->taken = true;
    out = it->decoded;
    return true;
}

DrawListRenderer::DrawListRenderer(SDL_Renderer* renderer, const AssetCatalog& catalog)
    : renderer_(renderer), catalog_(catalog), text_(renderer, catalog) {
    SDL_RendererInfo info{};
    SDL_GetRendererInfo(renderer_, &info);
    // Targets are how a scaled copy is made.
    software_ = (info.flags & SDL_RENDERER_SOFTWARE) != 0 && (info.flags & SDL_RENDERER_TARGETTEXTURE) != 0;
}

DrawListRenderer::~DrawListRenderer() {
    for (auto& [key, s] : scaled_)
        SDL_DestroyTexture(s.texture);
    for (auto& [id, s] : streaming_)
        if (s.texture.texture) SDL_DestroyTexture(s.texture.texture);
    for (Texture& t : textures_)
        if (t.texture) SDL_DestroyTexture(t.texture);
}

bool PictureFit::holds(const PictureFit& wanted) const {
    SDL_Rect both{};
    return scale >= wanted.scale && SDL_IntersectRect(&part, &wanted.part, &both) &&
           SDL_RectEquals(&both, &wanted.part);
}

PictureFit fitPicture(int width, int height, const Screen& window, bool crop) {
    PictureFit fit;
    fit.part = {0, 0, width, height};
    const float scale = window.scaleFactor();
    if (scale < 1 && static_cast<float>(width) >= Screen::referenceWidth &&
        static_cast<float>(height) >= Screen::referenceHeight) {
        fit.scale = scale;
        fit.fitted = true;
    }
    if (crop && static_cast<float>(width) == Screen::widestWidth &&
        static_cast<float>(height) == Screen::tallestHeight) {
        // Centred on the canvas: canvas x is picture column x + margin, canvas y runs up.
        const Rect shown = window.shownCanvas();
        const float left = (Screen::widestWidth - Screen::referenceWidth) / 2;
        const float top = Screen::referenceHeight + (Screen::tallestHeight - Screen::referenceHeight) / 2;
        int x0 = std::max(0, static_cast<int>(std::floor(shown.x + left)));
        int x1 = std::min(width, static_cast<int>(std::ceil(shown.right() + left)));
        int y0 = std::max(0, static_cast<int>(std::floor(top - shown.top())));
        int y1 = std::min(height, static_cast<int>(std::ceil(top - shown.y)));
        if (x1 > x0 && y1 > y0 && (x1 - x0 < width || y1 - y0 < height)) {
            fit.part = {x0, y0, x1 - x0, y1 - y0};
            fit.fitted = true;
        }
    }
    return fit;
}

DecodedPicture decodePicture(const AssetCatalog& catalog, const Asset& asset, const Screen& window, bool crop,
                             bool asLoaded) {
    DecodedPicture d;
    d.file = catalog.path(asset).string();
    std::string why;
    SDL_Surface* loaded = loadPng(d.file, why);
    if (!loaded) {
        d.error = "cannot read the picture \"" + asset.name + "\": " + d.file + " (" + why + ")";
        return d;
    }
    d.fullWidth = loaded->w;
    d.fullHeight = loaded->h;
    d.fit = fitPicture(loaded->w, loaded->h, window, crop);
    // Left as loaded for the texture to convert, or converted here to the renderers' own format so
    // making the texture is a copy; a cut background converts only its part.
    const SDL_Rect& part = d.fit.part;
    if (asLoaded && d.fit.scale == 1) {
        d.asLoaded = loaded;
        return d;
    }
    if (part.w == loaded->w && part.h == loaded->h) {
        d.surface = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ARGB8888, 0);
    } else {
        d.surface = SDL_CreateRGBSurfaceWithFormat(0, part.w, part.h, 32, SDL_PIXELFORMAT_ARGB8888);
        if (d.surface && !convertPicture(loaded, part, d.surface)) {
            SDL_FreeSurface(d.surface);
            d.surface = nullptr;
        }
    }
    SDL_FreeSurface(loaded);
    if (!d.surface) {
        d.error = "cannot convert the picture " + d.file + " (" + SDL_GetError() + ")";
        return d;
    }
    // A picture that fills the canvas is drawn at the canvas's scale and never larger: in a smaller
    // window it is kept at that size, scaled here off the render thread, so the texture is a
    // quarter of the bytes (at half size) and the frame blits it one to one.
    if (d.fit.scale < 1) {
        const float scale = d.fit.scale;
        int w = std::max(1, static_cast<int>(std::lround(static_cast<float>(d.surface->w) * scale)));
        int h = std::max(1, static_cast<int>(std::lround(static_cast<float>(d.surface->h) * scale)));
        SDL_Surface* small = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
        if (small && SDL_SoftStretchLinear(d.surface, nullptr, small, nullptr) == 0) {
            SDL_FreeSurface(d.surface);
            d.surface = small;
        } else {
            if (small) SDL_FreeSurface(small);
            d.fit.scale = 1;
        }
    }
    d.opaque = opaquePixels(d.surface);
    return d;
}

bool opaquePixels(const SDL_Surface* s) {
    for (int y = 0; y < s->h; ++y) {
        const Uint32* row =
            reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(s->pixels) + y * s->pitch);
        for (int x = 0; x < s->w; ++x)
            if ((row[x] & 0xff000000u) != 0xff000000u) return false;
    }
    return true;
}

void freePicture(DecodedPicture& d) {
    for (SDL_Surface** s : {&d.surface, &d.asLoaded}) {
        if (*s) SDL_FreeSurface(*s);
        *s = nullptr;
    }
}

bool opaqueSource(const SDL_Surface* s) {
    Uint32 key = 0;
    if (SDL_GetColorKey(const_cast<SDL_Surface*>(s), &key) == 0) return false;
    if (const SDL_Palette* p = s->format->palette)
        return std::all_of(p->colors, p->colors + p->ncolors, [](const SDL_Color& c) { return c.a == 255; });
    if (s->format->Amask == 0) return true;
    if (s->format->BytesPerPixel != 4) return false;
    const Uint32 a = s->format->Amask;
    for (int y = 0; y < s->h; ++y) {
        const Uint32* row =
            reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(s->pixels) + y * s->pitch);
        for (int x = 0; x < s->w; ++x)
            if ((row[x] & a) != a) return false;
    }
    return true;
}

bool convertPicture(SDL_Surface* from, const SDL_Rect& part, SDL_Surface* into) {
    // A plain copy, as a conversion makes it: no blending, and a colour key left transparent
    // (key pixels are skipped by the blit, so they keep the cleared zero).
    for (int y = 0; y < into->h; ++y)
        std::fill_n(static_cast<Uint8*>(into->pixels) + y * into->pitch,
                    static_cast<size_t>(into->w) * into->format->BytesPerPixel, Uint8{0});
    SDL_BlendMode mode = SDL_BLENDMODE_NONE;
    SDL_GetSurfaceBlendMode(from, &mode);
    SDL_SetSurfaceBlendMode(from, SDL_BLENDMODE_NONE);
    SDL_Rect read = part;
    bool copied = SDL_BlitSurface(from, &read, into, nullptr) == 0;
    SDL_SetSurfaceBlendMode(from, mode);
    return copied;
}

SDL_Texture* DrawListRenderer::writtenTexture(Uint32 format, int width, int height,
                                              const std::function<bool(void* pixels, int pitch)>& write) {
    SDL_Texture* texture = SDL_CreateTexture(renderer_, format, SDL_TEXTUREACCESS_STREAMING, width, height);
    void* pixels = nullptr;
    int pitch = 0;
    if (!texture || SDL_LockTexture(texture, nullptr, &pixels, &pitch) != 0) {
        if (texture) SDL_DestroyTexture(texture);
        return nullptr;
    }
    bool written = write(pixels, pitch);
    SDL_UnlockTexture(texture);
    if (written) return texture;
    SDL_DestroyTexture(texture);
    return nullptr;
}

void DrawListRenderer::upload(Decoded& d, Texture& t) {
    if (!d.surface && !d.asLoaded) throw AssetError(d.error);
    if (d.asLoaded) {
        // Converted straight into the texture's own pixels (a software texture is a surface), so
        // no converted copy of a large picture waits beside it. A picture without any see-through
        // pixel is kept at 16 bits a pixel, half the bytes: the art is palette pictures of at most
        // 256 colours, each moved by at most 4 of 255 a channel.
        const SDL_Rect part = d.fit.part;
        const bool solid = opaqueSource(d.asLoaded);
        const Uint32 format = solid ? SDL_PIXELFORMAT_RGB565 : SDL_PIXELFORMAT_ARGB8888;
        d.opaque = false;
        t.texture = writtenTexture(format, part.w, part.h, [&](void* pixels, int pitch) {
            SDL_Surface* into = SDL_CreateRGBSurfaceWithFormatFrom(pixels, part.w, part.h,
                                                                   SDL_BITSPERPIXEL(format), pitch, format);
            bool copied = into && convertPicture(d.asLoaded, part, into);
            if (copied) d.opaque = solid || opaquePixels(into);
            if (into) SDL_FreeSurface(into);
            return copied;
        });
    } else if (software_ && d.opaque) {
        // Opaque and converted already (scaled for a smaller window, or decoded ahead): 16 bits too.
        const SDL_Surface* from = d.surface;
        t.texture = writtenTexture(SDL_PIXELFORMAT_RGB565, from->w, from->h, [&](void* pixels, int pitch) {
            return SDL_ConvertPixels(from->w, from->h, SDL_PIXELFORMAT_ARGB8888, from->pixels, from->pitch,
                                     SDL_PIXELFORMAT_RGB565, pixels, pitch) == 0;
        });
    } else {
        t.texture = SDL_CreateTextureFromSurface(renderer_, d.surface);
    }
    freePicture(d);
    if (!t.texture) throw AssetError("cannot make a texture of " + d.file + " (" + SDL_GetError() + ")");
    t.opaque = d.opaque;
    t.fit = d.fit;
    t.fullWidth = d.fullWidth;
    t.fullHeight = d.fullHeight;
    t.used = frame_;
    t.viaCopies = false;
    SDL_QueryTexture(t.texture, nullptr, nullptr, &t.width, &t.height);
    resident(t.texture, true);
    SDL_SetTextureBlendMode(t.texture, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(t.texture, SDL_ScaleModeLinear);
}

void DrawListRenderer::decodeAhead(const DrawList& list) {
    struct Wanted {
        TextureId id;
        const Asset* asset;
        bool crop;
    };
    std::vector<Wanted> wanted;
    for (const DrawCommand& c : list.commands) {
        TextureId id = c.texture;
        if (id == 0 || dynamicTexture(id)) continue;
        if (id >= textures_.size()) textures_.resize(id + 1);
        Texture& t = textures_[id];
        t.drawn = frame_;
        if (t.texture && t.fit.fitted) {
            // A background cut to a window's part is drawn turned: it is decoded whole from now on.
            // One kept smaller or cut narrower than this window shows is decoded again.
            const bool cut = t.fit.part.w != t.fullWidth || t.fit.part.h != t.fullHeight;
            if (cut && c.kind == DrawCommand::Kind::Triangles) t.whole = true;
            if (!t.fit.holds(fitPicture(t.fullWidth, t.fullHeight, window_, !t.whole))) {
                release(t);
                t.viaCopies = false;
            }
        }
        if (t.viaCopies) {
            // Released while only its scaled copies were drawn: decoded again when a blit needs
            // another size, or a triangle needs the picture itself.
            Blit b;
            bool copied = c.kind == DrawCommand::Kind::Rect && planBlit(c, t, b) && b.fullW > 0 &&
                          scaled_.contains(copyKey(id, b.fullW, b.fullH));
            bool drawn = c.kind == DrawCommand::Kind::Rect && !planBlit(c, t, b);
            if (copied || drawn) continue;
            t.viaCopies = false;
            t.tried = false;
        }
        if (t.tried) continue;
        t.tried = true;
        const std::string& name = textureName(id);
        const Asset* a = catalog_.find(AssetKind::Picture, name);
        if (!a) {
            Log::error("no picture is named \"" + name + "\" in the asset catalog; it is drawn plain white");
            continue;
        }
        wanted.push_back({id, a, !t.whole});
    }
    // The first frame of a newly loaded scene: what the scene before drew and this one does not
    // goes before this one's pictures are decoded, so the two scenes' pictures never add up.
    if (list.scene != scene_) {
        scene_ = list.scene;
        releaseDrawnBefore(frame_);
    }
    if (wanted.empty()) return;
    // Workers decode; this thread makes each texture as soon as its picture is ready, after making
    // room for it, so only the pictures still on their way wait beside the textures.
    const size_t count = wanted.size();
    std::vector<Decoded> decoded(count);
    std::vector<size_t> ready;
    std::mutex lock;
    std::condition_variable arrived;
    std::atomic<size_t> next{0};
    auto work = [&] {
        for (size_t i; (i = next.fetch_add(1)) < count;) {
            Decoded d;
            const Wanted& w = wanted[i];
            if (!ahead_ || !ahead_->take(w.id, window_, w.crop, d))
                d = decodePicture(catalog_, *w.asset, window_, w.crop, software_);
            {
                std::lock_guard<std::mutex> hold(lock);
                decoded[i] = d;
                ready.push_back(i);
            }
            arrived.notify_one();
        }
    };
    const size_t cores = std::max(1u, std::thread::hardware_concurrency());
    std::vector<std::thread> threads;
    for (size_t i = 0; i < std::min(count, cores); ++i)
        threads.emplace_back(work);
    // Every surface is freed, also when one of them fails to become a texture.
    std::exception_ptr failed;
    for (size_t done = 0; done < count; ++done) {
        size_t i = 0;
        {
            std::unique_lock<std::mutex> hold(lock);
            arrived.wait(hold, [&] { return !ready.empty(); });
            i = ready.back();
            ready.pop_back();
        }
        Decoded& d = decoded[i];
        if (failed) {
            freePicture(d);
            continue;
        }
        if (d.surface || d.asLoaded)
            keepToBudget(static_cast<size_t>(d.fit.part.w) * static_cast<size_t>(d.fit.part.h) * 4);
        try {
            upload(d, textures_[wanted[i].id]);
        } catch (...) {
            failed = std::current_exception();
        }
    }
    for (std::thread& t : threads)
        t.join();
    if (failed) std::rethrow_exception(failed);
}

DrawListRenderer::Texture& DrawListRenderer::streaming(TextureId id, DynamicTexture& source) {
    Streaming& s = streaming_[id];
    if (s.updated == frame_) return s.texture;
    const PixelImage& image = source.pixels();
    Texture& t = s.texture;
    PixelRect changed = region_ ? PixelRect{0, 0, image.width, image.height} : source.takeChanged();
    if (!image.valid() || image.empty()) {
        // A layer wiped blank: its old paint must not show again.
        if (t.texture) SDL_DestroyTexture(t.texture);
        t.texture = nullptr;
        return t;
    }
    if (!t.texture || t.width != image.width || t.height != image.height) {
        if (t.texture) SDL_DestroyTexture(t.texture);
        // RGBA bytes in memory, as the layer holds them.
        t.texture = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STREAMING,
                                      image.width, image.height);
        if (!t.texture) return t;
        t.width = image.width;
        t.height = image.height;
        t.dynamic = true;
        SDL_SetTextureBlendMode(t.texture, SDL_BLENDMODE_BLEND);
        SDL_SetTextureScaleMode(t.texture, SDL_ScaleModeLinear);
        changed = {0, 0, image.width, image.height}; // a new texture takes everything
    }
    // Only the changed rows and columns travel.
    int x0 = std::max(changed.x, 0), y0 = std::max(changed.y, 0);
    int x1 = std::min(changed.right(), image.width), y1 = std::min(changed.bottom(), image.height);
    if (x1 > x0 && y1 > y0) {
        SDL_Rect r{x0, y0, x1 - x0, y1 - y0};
        const uint8_t* first = &image.rgba[(static_cast<size_t>(y0) * static_cast<size_t>(image.width) +
                                            static_cast<size_t>(x0)) *
                                           4];
        SDL_UpdateTexture(t.texture, &r, first, image.width * 4);
    }
    s.updated = frame_;
    return t;
}

DrawListRenderer::Texture& DrawListRenderer::texture(TextureId id) {
    if (DynamicTexture* source = dynamicTexture(id)) return streaming(id, *source);
    // Pictures are loaded by decodeAhead before the frame's commands are drawn; id 0 is plain
    // white, and so is a picture that could not be found.
    if (id >= textures_.size()) textures_.resize(id + 1);
    return textures_[id];
}

SDL_Rect DrawListRenderer::viewport(int outputWidth, int outputHeight) {
    Screen screen{outputWidth, outputHeight};
    Rect v = screen.viewport();
    // The canvas is centred, so its rect reads the same with y down.
    int x = static_cast<int>(std::lround(v.x)), y = static_cast<int>(std::lround(v.y));
    return {x, y, static_cast<int>(std::lround(v.right())) - x, static_cast<int>(std::lround(v.top())) - y};
}

float DrawListRenderer::outputX(float canvasX) const {
    return static_cast<float>(viewport_.x) + (canvasX - shown_.x) * scale_;
}

float DrawListRenderer::outputY(float canvasY) const {
    return static_cast<float>(viewport_.y) + (shown_.top() - canvasY) * scale_;
}

SDL_Vertex DrawListRenderer::toOutput(Vec2 canvas, Vec2 uv, Color color) const {
    SDL_Vertex v;
    v.position.x = outputX(canvas.x);
    v.position.y = outputY(canvas.y);
    v.tex_coord.x = uv.x;
    v.tex_coord.y = 1 - uv.y; // the draw list's v runs up, a texture's rows down
    v.color = sdlColor(color);
    return v;
}

SDL_Rect DrawListRenderer::clipRect(const DrawCommand& command) const {
    SDL_Rect clip = viewport_;
    if (command.clipped) {
        const Rect& c = command.clip;
        float x0 = outputX(c.x);
        float x1 = outputX(c.right());
        float y0 = outputY(c.top());
        float y1 = outputY(c.y);
        int ix = static_cast<int>(std::floor(x0)), iy = static_cast<int>(std::floor(y0));
        SDL_Rect r{ix, iy, static_cast<int>(std::ceil(x1)) - ix, static_cast<int>(std::ceil(y1)) - iy};
        clip = intersect(clip, r);
    }
    return clip;
}

void DrawListRenderer::setClip(const DrawCommand& command) {
    SDL_Rect clip = clipRect(command);
    SDL_RenderSetClipRect(renderer_, &clip);
}

void DrawListRenderer::render(const DrawList& list, int outputWidth, int outputHeight) {
    viewport_ = viewport(outputWidth, outputHeight);
    window_ = Screen{outputWidth, outputHeight};
    scale_ = window_.scaleFactor();
    shown_ = window_.shownCanvas();
    decodeAhead(list);

    // Only what nothing else paints: the bars, and the canvas unless an opaque picture covers it.
    SDL_RenderSetClipRect(renderer_, nullptr);
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(renderer_, barColor.r, barColor.g, barColor.b, barColor.a);
    const SDL_Rect& v = viewport_;
    const SDL_Rect bars[4] = {{0, 0, outputWidth, v.y},
                              {0, v.y + v.h, outputWidth, outputHeight - v.y - v.h},
                              {0, v.y, v.x, v.h},
                              {v.x + v.w, v.y, outputWidth - v.x - v.w, v.h}};
    for (const SDL_Rect& bar : bars)
        if (bar.w > 0 && bar.h > 0) SDL_RenderFillRect(renderer_, &bar);
    if (list.commands.empty() || !coversCanvas(list.commands.front())) {
        SDL_SetRenderDrawColor(renderer_, canvasColor.r, canvasColor.g, canvasColor.b, canvasColor.a);
        SDL_RenderFillRect(renderer_, &viewport_);
    }
    drawCommands(list);
}

void DrawListRenderer::renderRegion(const DrawList& list, Rect region, int outputWidth, int outputHeight) {
    if (region.w <= 0 || region.h <= 0) return;
    viewport_ = {0, 0, outputWidth, outputHeight};
    scale_ = static_cast<float>(outputWidth) / region.w;
    shown_ = region;
    decodeAhead(list);
    SDL_RenderSetClipRect(renderer_, nullptr);
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 0);
    SDL_RenderClear(renderer_);
    region_ = true;
    drawCommands(list);
    region_ = false;
}

void DrawListRenderer::drawCommands(const DrawList& list) {
    geometryCalls_ = 0;
    const std::vector<DrawCommand>& commands = list.commands;
    for (size_t i = 0; i < commands.size();) {
        const DrawCommand& c = commands[i];
        setClip(c);
        if (c.kind == DrawCommand::Kind::Triangles) {
            size_t end = i + 1;
            while (end < commands.size() && sameRun(c, commands[end]))
                ++end;
            drawTriangles(list, i, end);
            i = end;
            continue;
        }
        if (c.kind == DrawCommand::Kind::Rect)
            drawRect(c);
        else if (c.text < list.texts.size())
            drawText(list.texts[c.text]);
        ++i;
    }
    SDL_RenderSetClipRect(renderer_, nullptr);
    ahead_.reset(); // the first frame has taken what it draws
    text_.endFrame();
    // Layers that are gone, or not drawn for a while (a blank one is not drawn), give their
    // textures back; one drawn again is uploaded whole.
    for (auto it = streaming_.begin(); it != streaming_.end();) {
        if (!dynamicTexture(it->first) || frame_ - it->second.updated > idleFrames) {
            if (it->second.texture.texture) SDL_DestroyTexture(it->second.texture.texture);
            it = streaming_.erase(it);
        } else {
            ++it;
        }
    }
    keepToBudget();
    // Pictures and scaled copies not drawn for a while (a panel closed, an animation's passing
    // sizes) are freed, so memory follows what is on screen, not the budget.
    if (++frame_ % (idleFrames / 3) == 0 && frame_ > idleFrames) {
        const uint64_t before = frame_ - idleFrames;
        releaseDrawnBefore(before);
#if defined(__GLIBC__)
        // Freed pixels go back to the system: the allocator would keep the blocks for itself,
        // and the next pictures are seldom the same sizes. A sweep takes well under a millisecond.
        malloc_trim(0);
#endif
        for (Texture& t : textures_) {
            if (software_ && t.texture && !t.dynamic && t.used < before) {
                // Drawn all this while, but only through scaled copies (in a smaller window, most
                // pictures): the copies are all that is kept, and stand for it until it is drawn
                // at another size.
                release(t);
                t.tried = true;
                t.viaCopies = true;
            }
        }
    }
}

void DrawListRenderer::release(Texture& t) {
    resident(t.texture, false);
    SDL_DestroyTexture(t.texture);
    t.texture = nullptr;
    t.tried = false; // decoded again by decodeAhead when next drawn
    ++released_;
}

void DrawListRenderer::releaseCopy(uint64_t key) {
    auto it = scaled_.find(key);
    if (it == scaled_.end()) return;
    resident(it->second.texture, false);
    SDL_DestroyTexture(it->second.texture);
    scaled_.erase(it);
    ++released_;
}

void DrawListRenderer::releaseDrawnBefore(uint64_t before) {
    std::vector<uint64_t> copies;
    for (const auto& [key, copy] : scaled_)
        if (copy.lastUsed < before) copies.push_back(key);
    for (uint64_t key : copies)
        releaseCopy(key);
    for (Texture& t : textures_)
        if (t.texture && t.drawn < before) release(t);
}

void DrawListRenderer::resident(const SDL_Texture* texture, bool added) {
    int w = 0, h = 0;
    Uint32 format = 0;
    SDL_QueryTexture(const_cast<SDL_Texture*>(texture), &format, nullptr, &w, &h);
    size_t bytes = static_cast<size_t>(w) * static_cast<size_t>(h) * SDL_BYTESPERPIXEL(format);
    if (added) {
        resident_ += bytes;
        peak_ = std::max(peak_, resident_);
    } else {
        resident_ -= std::min(bytes, resident_);
    }
}

void DrawListRenderer::keepToBudget(size_t room) {
    const size_t limit = budget_ - std::min(room, budget_);
    if (resident_ <= limit) return;
    // Pictures by id and copies by key, oldest drawing first; this frame's are kept.
    struct Candidate {
        uint64_t drawn;
        bool copy;
        uint64_t key;
    };
    std::vector<Candidate> old;
    for (size_t id = 0; id < textures_.size(); ++id)
        if (textures_[id].texture && textures_[id].drawn < frame_)
            old.push_back({textures_[id].drawn, false, id});
    for (const auto& [key, s] : scaled_)
        if (s.lastUsed < frame_) old.push_back({s.lastUsed, true, key});
    std::sort(old.begin(), old.end(), [](const Candidate& a, const Candidate& b) {
        return a.drawn != b.drawn ? a.drawn < b.drawn : a.copy > b.copy; // a copy before its picture
    });
    for (const Candidate& c : old) {
        if (resident_ <= limit) break;
        if (c.copy)
            releaseCopy(c.key);
        else
            release(textures_[c.key]);
    }
}

namespace {
// Whether the triangle is half of an upright rectangle: two distinct x and two distinct y.
bool uprightHalf(const SDL_Vertex* t) {
    auto two = [](float a, float b, float c) { return (a == b) != (b == c) || (a == c && a != b); };
    return two(t[0].position.x, t[1].position.x, t[2].position.x) &&
           two(t[0].position.y, t[1].position.y, t[2].position.y);
}
} // namespace

bool DrawListRenderer::sameRun(const DrawCommand& a, const DrawCommand& b) {
    if (b.kind != DrawCommand::Kind::Triangles || b.texture != a.texture || b.clipped != a.clipped)
        return false;
    return !a.clipped ||
           (a.clip.x == b.clip.x && a.clip.y == b.clip.y && a.clip.w == b.clip.w && a.clip.h == b.clip.h);
}

void DrawListRenderer::drawTriangles(const DrawList& list, size_t first, size_t end) {
    Texture& tex = texture(list.commands[first].texture);
    tex.used = frame_;
    // Only the run's vertices go in, as SDL checks each one it is handed; every corner of every
    // triangle is its own vertex, as the GL renderers expand indices into vertices anyway. SDL's
    // software renderer draws two triangles of one call that make an upright rectangle as a blit,
    // which samples the picture differently from the triangles: a degenerate triangle after each
    // upright half keeps them apart, so a quarter-turned picture looks as it did one call each.
    vertices_.clear();
    for (size_t r = first; r < end; ++r) {
        const DrawCommand& c = list.commands[r];
        if (c.firstIndex + c.indexCount > list.indices.size()) continue;
        const uint32_t* idx = list.indices.data() + c.firstIndex;
        for (uint32_t i = 0; i + 3 <= c.indexCount; i += 3) {
            const uint32_t* t = idx + i;
            size_t n = list.vertices.size();
            if (t[0] >= n || t[1] >= n || t[2] >= n) continue;
            for (int k = 0; k < 3; ++k) {
                const DrawVertex& v = list.vertices[t[k]];
                vertices_.push_back(toOutput(v.position, v.uv, v.color));
            }
            if (software_ && uprightHalf(&vertices_[vertices_.size() - 3]))
                vertices_.insert(vertices_.end(), 3, vertices_.back());
        }
    }
    if (vertices_.empty()) return;
    // The run's own blending and no tint left over from a blit of the same picture.
    if (tex.texture) {
        SDL_SetTextureBlendMode(tex.texture, SDL_BLENDMODE_BLEND);
        SDL_SetTextureColorMod(tex.texture, 255, 255, 255);
        SDL_SetTextureAlphaMod(tex.texture, 255);
    } else {
        SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
    }
    SDL_RenderGeometry(renderer_, tex.texture, vertices_.data(), static_cast<int>(vertices_.size()), nullptr,
                       0);
    ++geometryCalls_;
}

SDL_Texture* DrawListRenderer::scaled(TextureId id, Texture& tex, int width, int height) {
    uint64_t key = copyKey(id, width, height);
    auto it = scaled_.find(key);
    if (it == scaled_.end()) {
        if (!tex.texture) return nullptr; // released, and this size was not foreseen
        tex.used = frame_;
        // A picture that grows or shrinks over frames would leave a full copy at every size it
        // passed; only the sizes drawn this frame are kept.
        for (auto other = scaled_.begin(); other != scaled_.end();) {
            if (other->first >> 32 == id && other->second.lastUsed < frame_) {
                resident(other->second.texture, false);
                SDL_DestroyTexture(other->second.texture);
                other = scaled_.erase(other);
            } else {
                ++other;
            }
        }
        SDL_Texture* copy =
            SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, width, height);
        if (!copy) return nullptr;
        SDL_Texture* target = SDL_GetRenderTarget(renderer_);
        SDL_Rect clip{};
        SDL_RenderGetClipRect(renderer_, &clip);
        SDL_SetRenderTarget(renderer_, copy);
        SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 0);
        SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
        SDL_RenderClear(renderer_);
        SDL_SetTextureBlendMode(tex.texture, SDL_BLENDMODE_NONE);
        SDL_SetTextureColorMod(tex.texture, 255, 255, 255);
        SDL_SetTextureAlphaMod(tex.texture, 255);
        SDL_RenderCopy(renderer_, tex.texture, nullptr, nullptr);
        SDL_SetRenderTarget(renderer_, target);
        if (clip.w > 0 && clip.h > 0) SDL_RenderSetClipRect(renderer_, &clip);
        SDL_SetTextureScaleMode(copy, SDL_ScaleModeLinear);
        resident(copy, true);
        it = scaled_.emplace(key, Scaled{copy, 0}).first;
    }
    it->second.lastUsed = frame_;
    return it->second.texture;
}

SDL_Rect DrawListRenderer::outputRect(const Rect& r) const {
    float x0 = outputX(r.x);
    float x1 = outputX(r.right());
    float y0 = outputY(r.top());
    float y1 = outputY(r.y);
    // Whole pixels: the same edges on every renderer.
    SDL_Rect dst{static_cast<int>(std::lround(x0)), static_cast<int>(std::lround(y0)), 0, 0};
    dst.w = static_cast<int>(std::lround(x1)) - dst.x;
    dst.h = static_cast<int>(std::lround(y1)) - dst.y;
    return dst;
}

bool DrawListRenderer::coversCanvas(const DrawCommand& c) {
    if (c.kind != DrawCommand::Kind::Rect || c.texture == 0 || sdlColor(c.color).a != 255) return false;
    SDL_Rect clip = clipRect(c);
    if (!SDL_RectEquals(&clip, &viewport_)) return false;
    const Texture& tex = texture(c.texture);
    if ((!tex.texture && !tex.viaCopies) || !tex.opaque) return false;
    Blit b;
    SDL_Rect covered{};
    return planBlit(c, tex, b) && SDL_IntersectRect(&b.dst, &viewport_, &covered) &&
           SDL_RectEquals(&covered, &viewport_);
}

bool DrawListRenderer::planBlit(const DrawCommand& c, const Texture& tex, Blit& b) const {
    b.dst = outputRect(c.rect);
    if (b.dst.w <= 0 || b.dst.h <= 0) return false;
    // The texture at the output's top-left and bottom-right corners (texture rows run down), and
    // which way it runs.
    float u0 = c.uv.x, u1 = c.uv.right();
    float t0 = 1 - c.uv.top(), t1 = 1 - c.uv.y;
    b.flip = SDL_FLIP_NONE;
    if (u0 > u1) std::swap(u0, u1), b.flip |= SDL_FLIP_HORIZONTAL;
    if (t0 > t1) std::swap(t0, t1), b.flip |= SDL_FLIP_VERTICAL;
    float tw = static_cast<float>(tex.width), th = static_cast<float>(tex.height);
    const SDL_Rect& part = tex.fit.part;
    if (tex.fullWidth > 0 && (part.w != tex.fullWidth || part.h != tex.fullHeight)) {
        // A background cut to the window's part: the picture's coordinates moved onto the part,
        // and what lies outside it (off the window at rest, under a neighbour while sliding) is
        // left out of the blit, the drawn rect shrinking with it.
        auto onPart = [](float v, int full, int from, int size) {
            return (v * static_cast<float>(full) - static_cast<float>(from)) / static_cast<float>(size);
        };
        u0 = onPart(u0, tex.fullWidth, part.x, part.w), u1 = onPart(u1, tex.fullWidth, part.x, part.w);
        t0 = onPart(t0, tex.fullHeight, part.y, part.h), t1 = onPart(t1, tex.fullHeight, part.y, part.h);
        auto clip = [](float& a0, float& a1, int& d0, int& d1, bool flipped) {
            if (!(a1 > a0)) return;
            const float k = static_cast<float>(d1 - d0) / (a1 - a0); // output pixels per unit
            float lo = std::max(0.0f, a0) - a0, hi = a1 - std::min(1.0f, a1);
            if (flipped) std::swap(lo, hi);
            d0 += static_cast<int>(std::lround(lo * k));
            d1 -= static_cast<int>(std::lround(hi * k));
            a0 = std::max(0.0f, a0), a1 = std::min(1.0f, a1);
        };
        int x0 = b.dst.x, x1 = b.dst.x + b.dst.w, y0 = b.dst.y, y1 = b.dst.y + b.dst.h;
        clip(u0, u1, x0, x1, (b.flip & SDL_FLIP_HORIZONTAL) != 0);
        clip(t0, t1, y0, y1, (b.flip & SDL_FLIP_VERTICAL) != 0);
        b.dst = {x0, y0, x1 - x0, y1 - y0};
        if (b.dst.w <= 0 || b.dst.h <= 0 || !(u1 > u0) || !(t1 > t0)) return false;
    }
    b.src = {static_cast<int>(std::lround(u0 * tw)), static_cast<int>(std::lround(t0 * th)), 0, 0};
    b.src.w = static_cast<int>(std::lround(u1 * tw)) - b.src.x;
    b.src.h = static_cast<int>(std::lround(t1 * th)) - b.src.y;
    if (b.src.w <= 0 || b.src.h <= 0) return false;
    b.fullW = b.fullH = 0;
    if (software_ && !tex.dynamic && (b.src.w != b.dst.w || b.src.h != b.dst.h)) {
        // Software scaling with blending makes a scaled copy on every draw; scale once to the
        // whole picture's size at this drawing and blit the part one to one from then on.
        int fullW =
            static_cast<int>(std::lround(static_cast<float>(b.dst.w) * tw / static_cast<float>(b.src.w)));
        int fullH =
            static_cast<int>(std::lround(static_cast<float>(b.dst.h) * th / static_cast<float>(b.src.h)));
        if (fullW > 0 && fullH > 0 && fullW <= 8192 && fullH <= 8192) b.fullW = fullW, b.fullH = fullH;
    }
    return true;
}

uint64_t DrawListRenderer::copyKey(TextureId id, int width, int height) {
    return uint64_t{id} << 32 | uint64_t(width & 0xffff) << 16 | uint64_t(height & 0xffff);
}

void DrawListRenderer::drawRect(const DrawCommand& c) {
    Texture& tex = texture(c.texture);
    const SDL_Color col = sdlColor(c.color);
    if (!tex.texture && !tex.viaCopies) {
        SDL_Rect dst = outputRect(c.rect);
        if (dst.w <= 0 || dst.h <= 0) return;
        SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
        SDL_SetRenderDrawColor(renderer_, col.r, col.g, col.b, col.a);
        SDL_RenderFillRect(renderer_, &dst);
        return;
    }
    Blit b;
    if (!planBlit(c, tex, b)) return;
    SDL_Texture* drawn = tex.texture;
    if (b.fullW > 0) {
        if (SDL_Texture* s = scaled(c.texture, tex, b.fullW, b.fullH)) {
            float kx = static_cast<float>(b.fullW) / static_cast<float>(tex.width);
            float ky = static_cast<float>(b.fullH) / static_cast<float>(tex.height);
            SDL_Rect part{static_cast<int>(std::lround(static_cast<float>(b.src.x) * kx)),
                          static_cast<int>(std::lround(static_cast<float>(b.src.y) * ky)), b.dst.w, b.dst.h};
            part.w = std::min(part.w, b.fullW - part.x);
            part.h = std::min(part.h, b.fullH - part.y);
            drawn = s;
            b.src = part;
            b.dst.w = part.w;
            b.dst.h = part.h;
        }
    } else {
        tex.used = frame_;
    }
    if (!drawn) return;
    SDL_SetTextureBlendMode(drawn, tex.opaque && col.a == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
    SDL_SetTextureColorMod(drawn, col.r, col.g, col.b);
    SDL_SetTextureAlphaMod(drawn, col.a);
    if (b.flip == SDL_FLIP_NONE)
        SDL_RenderCopy(renderer_, drawn, &b.src, &b.dst);
    else
        SDL_RenderCopyEx(renderer_, drawn, &b.src, &b.dst, 0, nullptr, static_cast<SDL_RendererFlip>(b.flip));
}

void DrawListRenderer::drawText(const DrawText& t) {
    const Affine& m = t.toCanvas;
    // Output pixels per unit of the text's own space: the font renders at the size it shows.
    float s = scale_ * std::sqrt(std::abs(m.a * m.d - m.b * m.c));
    if (!(s > 0)) return;
    TextCache::Key key;
    key.pixels = static_cast<int>(std::lround(t.size * s));
    if (key.pixels < 2) return;
    int align = static_cast<int>(t.align);
    int column = align % 3, row = align / 3;
    key.font = t.font;
    key.text = t.text;
    key.outline = t.outline > 0 ? std::max(1, static_cast<int>(std::lround(t.outline * s))) : 0;
    key.wrap = t.wrap ? std::max(1, static_cast<int>(std::floor(t.rect.w * s))) : 0;
    key.align = column;
    const TextCache::Entry* e = text_.get(key);
    if (!e) return;

    const Rect& r = t.rect;
    float w = static_cast<float>(e->width) / s, h = static_cast<float>(e->height) / s;
    float left = column == 0 ? r.x : column == 1 ? r.x + (r.w - w) / 2 : r.right() - w;
    float top = row == 0 ? r.top() : row == 1 ? r.y + (r.h + h) / 2 : r.y + h;

    // Whole output pixels for the top-left corner keep unrotated text crisp.
    SDL_Vertex corner = toOutput(m.apply({left, top}), {}, {});
    float dx = std::round(corner.position.x) - corner.position.x;
    float dy = std::round(corner.position.y) - corner.position.y;
    auto quad = [&](SDL_Texture* texture, float x, float y, float qw, float qh, Color color) {
        Vec2 p[4] = {{x, y}, {x + qw, y}, {x + qw, y - qh}, {x, y - qh}};
        Vec2 uv[4] = {{0, 1}, {1, 1}, {1, 0}, {0, 0}};
        SDL_Vertex v[4];
        for (int i = 0; i < 4; ++i) {
            v[i] = toOutput(m.apply(p[i]), uv[i], color);
            v[i].position.x += dx;
            v[i].position.y += dy;
        }
        static constexpr int indices[6] = {0, 1, 2, 0, 2, 3};
        SDL_RenderGeometry(renderer_, texture, v, 4, indices, 6);
    };
    if (e->outline) {
        float o = static_cast<float>(key.outline) / s;
        quad(e->outline, left - o, top + o, static_cast<float>(e->outlineWidth) / s,
             static_cast<float>(e->outlineHeight) / s, t.outlineColor);
    }
    quad(e->fill, left, top, w, h, t.color);
}

} // namespace pp
