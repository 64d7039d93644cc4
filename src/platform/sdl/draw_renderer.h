#pragma once
// Draws the engine's draw list with an SDL renderer: rectangles blitted, textured triangles with
// tint and opacity (SDL_RenderGeometry), clip rects, and text from the text cache. The window and
// the headless screenshot both draw through this one class, so they show the same picture at the
// same size.
// Internal to the SDL realisation.
#include "platform/asset_catalog.h"
#include "platform/draw_list.h"
#include "platform/frame_stats.h"
#include "platform/screen.h"
#include "platform/sdl/text_cache.h"

#include <SDL.h>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <unordered_map>
#include <vector>

namespace pp {

// How much of a picture a window keeps: the scale of its own size, and the part of its own pixels
// (rows down). A picture that fills the canvas is never kept larger than the window draws it; a
// background at bleed size (the widest by the tallest shown canvas, centred on the canvas) keeps
// only the part the window's shape shows, which at 9:16 is 57 % of its pixels.
struct PictureFit {
    float scale = 1;
    SDL_Rect part{};
    bool fitted = false; // scaled or cropped for this window: another window may need it again
    // Whether a picture kept this way serves what another fit asks for.
    bool holds(const PictureFit& wanted) const;
};
PictureFit fitPicture(int width, int height, const Screen& window, bool crop);

// A picture decoded off the render thread, waiting to become a texture: converted to the
// renderers' ARGB8888, or still in the file's own format (a palette picture is a quarter of the
// bytes), to be converted straight into the texture's pixels.
struct DecodedPicture {
    SDL_Surface* surface = nullptr;    // ARGB8888
    SDL_Surface* asLoaded = nullptr;   // or the whole picture as loaded, of which fit.part is kept
    bool opaque = false;               // of a converted surface
    PictureFit fit;                    // the surface is fit.part of the picture at fit.scale
    int fullWidth = 0, fullHeight = 0; // the picture's own size
    std::string file;
    std::string error; // when surface is null
};

// The picture, as much of it as the window keeps (crop: a background may be cut to the part the
// window shows), converted to ARGB8888 unless asLoaded is allowed and it needs no scaling. Safe
// on any thread.
DecodedPicture decodePicture(const AssetCatalog& catalog, const Asset& asset, const Screen& window, bool crop,
                             bool asLoaded = false);
// Frees what a decoded picture still holds.
void freePicture(DecodedPicture& picture);
// A part of a loaded picture's pixels copied into a surface of the part's size (ARGB8888, or RGB565 for an
// opaque one), as the picture converted to that format reads (transparent where a colour key was); false when
// the copy fails.
bool convertPicture(SDL_Surface* from, const SDL_Rect& part, SDL_Surface* into);
// Whether every pixel of an ARGB8888 surface is opaque.
bool opaquePixels(const SDL_Surface* surface);
// Whether a loaded picture can have no see-through pixel (no colour key, a palette of opaque
// colours, no alpha, or all of its alpha full).
bool opaqueSource(const SDL_Surface* surface);

// The pictures of a draw list decoded on worker threads before there is a renderer to draw them:
// a window's first screen, while the window opens.
class PicturesAhead {
public:
    PicturesAhead(const AssetCatalog& catalog, const DrawList& list, const Screen& window);
    ~PicturesAhead(); // waits for the workers; frees what was never taken
    PicturesAhead(const PicturesAhead&) = delete;
    PicturesAhead& operator=(const PicturesAhead&) = delete;
    // The picture decoded here (waiting for it), or false when it was not asked for here or was
    // kept smaller than this window needs. Safe on any thread; each picture is taken once.
    bool take(TextureId id, const Screen& window, bool crop, DecodedPicture& out);

private:
    struct Item {
        TextureId id;
        const Asset* asset;
        DecodedPicture decoded;
        bool done = false, taken = false;
    };
    const AssetCatalog& catalog_;
    Screen window_;
    std::vector<Item> items_;
    std::mutex lock_;
    std::condition_variable finished_;
    std::vector<std::thread> workers_;
};

class DrawListRenderer {
public:
    // The bars beside a letterboxed canvas: Plum Ink, the palette's one dark colour.
    static constexpr SDL_Color barColor{0x5b, 0x3a, 0x55, 255};

    // Opens the catalog's fonts (throws AssetError naming a font that does not open).
    DrawListRenderer(SDL_Renderer* renderer, const AssetCatalog& catalog);
    ~DrawListRenderer();
    DrawListRenderer(const DrawListRenderer&) = delete;
    DrawListRenderer& operator=(const DrawListRenderer&) = delete;

    // Draws the list letterboxed into the target: bars in the bar colour, the canvas in its own
    // colour unless the list's first command is an opaque picture that covers it.
    void render(const DrawList& list, int outputWidth, int outputHeight);
    // Draws only the part region (canvas pixels) of the list over the whole target, on a
    // transparent background (a picture of one object). Paint layers are uploaded whole and their
    // changes are left for the window to take.
    void renderRegion(const DrawList& list, Rect region, int outputWidth, int outputHeight);
    // The canvas's part of an output of this size (the rest is bars), in output pixels, y down.
    static SDL_Rect viewport(int outputWidth, int outputHeight);
    size_t cachedTexts() const { return text_.size(); }
    // SDL_RenderGeometry calls of the last frame's triangle runs: one per run of triangle
    // commands that share a texture and a clip.
    size_t geometryCalls() const { return geometryCalls_; }

    // Pictures' textures and their scaled copies above this many bytes at the end of a frame are
    // released, least recently drawn first, and decoded again when next drawn: memory stays flat
    // however much art the scenes go through. What the frame drew is kept even above it. Below it,
    // what has not been drawn for idleFrames is released too.
    void setTextureBudget(size_t bytes) { budget_ = bytes; }
    // Frames a picture, a scaled copy or a layer's texture stays after it was last drawn (half a
    // second at 60 fps): a scene left behind gives its pictures back before the next one's peak.
    static constexpr uint64_t idleFrames = 30;
    FrameStats::Textures textureMemory() const {
        return {resident_, peak_, budget_, released_, text_.peakBytes()};
    }
    // Pictures decoded ahead for the first frames; what they leave is freed after the next frame.
    void useAhead(std::unique_ptr<PicturesAhead> ahead) { ahead_ = std::move(ahead); }

private:
    struct Texture {
        SDL_Texture* texture = nullptr;
        int width = 0, height = 0;
        bool opaque = false;  // no pixel lets anything through: drawn without blending when untinted
        bool dynamic = false; // pixels that change (paint layers): never scaled ahead
        bool tried = false;   // loaded, or failed to (logged once, then drawn white)
        PictureFit fit;       // what of the picture the texture holds (a background: for the window)
        int fullWidth = 0, fullHeight = 0; // the picture's own size
        bool whole = false;                // drawn turned once: never cut to the window's part again
        uint64_t used = 0;      // the frame the picture itself was last blitted, turned or scaled from
        bool viaCopies = false; // released while only its scaled copies are drawn (software)
        uint64_t drawn = 0;     // the frame it was last drawn in
    };
    // The texture of a paint or scratch layer, updated where its pixels changed.
    struct Streaming {
        Texture texture;
        uint64_t updated = ~uint64_t{0}; // the frame it was last brought up to date
    };
    // A picture scaled once to a size it is drawn at (software rendering only).
    struct Scaled {
        SDL_Texture* texture = nullptr;
        uint64_t lastUsed = 0;
    };
    Texture& texture(TextureId id);
    Texture& streaming(TextureId id, DynamicTexture& source);
    // The commands of the list in order, then the end of the frame's bookkeeping.
    void drawCommands(const DrawList& list);
    // Commands drawn by one geometry call: triangles of one texture under one clip.
    static bool sameRun(const DrawCommand& a, const DrawCommand& b);
    // The triangle commands [first, end) of the list, one run.
    void drawTriangles(const DrawList& list, size_t first, size_t end);
    // Blitted, which is faster in software and samples the texture the same way across the whole
    // rectangle (SDL's software triangles sample the two halves of a quad differently).
    void drawRect(const DrawCommand& command);
    // Where a rect command's blit reads the picture and draws, and the size of the scaled copy it
    // is drawn through (fullW 0: none); false when it draws nothing.
    struct Blit {
        SDL_Rect src{}, dst{};
        int flip = 0;
        int fullW = 0, fullH = 0;
    };
    bool planBlit(const DrawCommand& command, const Texture& texture, Blit& blit) const;
    static uint64_t copyKey(TextureId id, int width, int height);
    // The picture's copy at this size, made when missing (null when the picture is released).
    SDL_Texture* scaled(TextureId id, Texture& texture, int width, int height);
    using Decoded = DecodedPicture;
    void upload(Decoded& decoded, Texture& texture);
    // A streaming texture whose pixels write fills while it is locked (in software, the texture's
    // own pixels); null when it cannot be made or write fails.
    SDL_Texture* writtenTexture(Uint32 format, int width, int height,
                                const std::function<bool(void* pixels, int pitch)>& write);
    // Decodes every picture the list draws that has not been loaded yet, side by side on worker
    // threads, and makes their textures here: a first screen of several large pictures waits for
    // the slowest, not for the sum.
    void decodeAhead(const DrawList& list);
    // Releases the least recently drawn pictures and copies until the resident bytes and room
    // more fit the budget.
    void keepToBudget(size_t room = 0);
    // Frees a picture's texture (decoded again when next drawn), a scaled copy, and everything
    // last drawn before a frame.
    void release(Texture& texture);
    void releaseCopy(uint64_t key);
    void releaseDrawnBefore(uint64_t frame);
    void resident(const SDL_Texture* texture, bool added);
    void drawText(const DrawText& text);
    // The command's clip in output pixels, within the canvas.
    SDL_Rect clipRect(const DrawCommand& command) const;
    void setClip(const DrawCommand& command);
    // A canvas rect in output pixels, on whole pixels.
    SDL_Rect outputRect(const Rect& canvas) const;
    // Whether the command paints every canvas pixel opaquely (so the canvas needs no fill).
    bool coversCanvas(const DrawCommand& command);
    SDL_Vertex toOutput(Vec2 canvas, Vec2 uv, Color color) const;
    // A canvas position's output pixel (y down).
    float outputX(float canvasX) const;
    float outputY(float canvasY) const;

    SDL_Renderer* renderer_;
    const AssetCatalog& catalog_;
    std::unique_ptr<PicturesAhead> ahead_;
    TextCache text_;
    std::vector<Texture> textures_;               // by TextureId
    std::unordered_map<uint64_t, Scaled> scaled_; // by id and size
    std::unordered_map<TextureId, Streaming> streaming_;
    bool software_ = false;
    uint64_t frame_ = 0;
    uint64_t scene_ = 0; // the scene load the last list was drawn after
    std::vector<SDL_Vertex> vertices_; // of the run being drawn
    size_t geometryCalls_ = 0;
    size_t budget_ = FrameStats::Textures::defaultBudgetBytes, resident_ = 0, peak_ = 0, released_ = 0;
    // The canvas-to-output map of the frame being drawn.
    SDL_Rect viewport_{};
    Rect shown_{0, 0, Screen::referenceWidth, Screen::referenceHeight};
    float scale_ = 1;
    Screen window_;       // of the last frame drawn whole: what backgrounds are decoded for
    bool region_ = false; // drawing a region: paint layers' changes are not taken
};

} // namespace pp
