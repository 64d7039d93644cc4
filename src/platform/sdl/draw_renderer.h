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
#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

namespace pp {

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
    // however much art the scenes go through. What the frame drew is kept even above it.
    void setTextureBudget(size_t bytes) { budget_ = bytes; }
    FrameStats::Textures textureMemory() const { return {resident_, peak_, budget_, released_}; }

private:
    struct Texture {
        SDL_Texture* texture = nullptr;
        int width = 0, height = 0;
        bool opaque = false;  // no pixel lets anything through: drawn without blending when untinted
        bool dynamic = false; // pixels that change (paint layers): never scaled ahead
        bool tried = false;   // loaded, or failed to (logged once, then drawn white)
        uint64_t drawn = 0;   // the frame it was last drawn in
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
    SDL_Texture* scaled(TextureId id, const Texture& texture, int width, int height);
    // A picture decoded off the render thread, waiting to become a texture.
    struct Decoded {
        SDL_Surface* surface = nullptr;
        bool opaque = false;
        std::string file;
        std::string error; // when surface is null
    };
    Decoded decode(const Asset& asset) const;
    void upload(Decoded& decoded, Texture& texture);
    // Decodes every picture the list draws that has not been loaded yet, side by side on worker
    // threads, and makes their textures here: a first screen of several large pictures waits for
    // the slowest, not for the sum.
    void decodeAhead(const DrawList& list);
    // Releases the least recently drawn pictures and copies until the resident bytes fit the budget.
    void keepToBudget();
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
    TextCache text_;
    std::vector<Texture> textures_;               // by TextureId
    std::unordered_map<uint64_t, Scaled> scaled_; // by id and size
    std::unordered_map<TextureId, Streaming> streaming_;
    bool software_ = false;
    uint64_t frame_ = 0;
    std::vector<SDL_Vertex> vertices_; // of the run being drawn
    size_t geometryCalls_ = 0;
    size_t budget_ = FrameStats::Textures::defaultBudgetBytes, resident_ = 0, peak_ = 0, released_ = 0;
    // The canvas-to-output map of the frame being drawn.
    SDL_Rect viewport_{};
    Rect shown_{0, 0, Screen::referenceWidth, Screen::referenceHeight};
    float scale_ = 1;
    bool region_ = false; // drawing a region: paint layers' changes are not taken
};

} // namespace pp
