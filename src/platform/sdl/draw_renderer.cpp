#include "platform/sdl/draw_renderer.h"

#include <SDL_image.h>

#include <algorithm>
#include <cmath>

#include "platform/log.h"
#include "platform/screen.h"

namespace pp {

namespace {
Uint8 channel(float v) { return static_cast<Uint8>(clamp01(v) * 255.0f + 0.5f); }
SDL_Color sdlColor(Color c) { return {channel(c.r), channel(c.g), channel(c.b), channel(c.a)}; }

// What the canvas shows where the scene draws nothing: Cream, the palette's neutral.
constexpr SDL_Color canvasColor{0xff, 0xf6, 0xe9, 255};

SDL_Rect intersect(SDL_Rect a, SDL_Rect b) {
    SDL_Rect r{};
    if (!SDL_IntersectRect(&a, &b, &r)) return {a.x, a.y, 0, 0};
    return r;
}
} // namespace

DrawListRenderer::DrawListRenderer(SDL_Renderer* renderer, const AssetCatalog& catalog)
    : renderer_(renderer), catalog_(catalog), text_(renderer, catalog) {
    if (!(IMG_Init(IMG_INIT_PNG) & IMG_INIT_PNG))
        throw AssetError(std::string("cannot start the picture loader: ") + IMG_GetError());
}

DrawListRenderer::~DrawListRenderer() {
    for (Texture& t : textures_)
        if (t.texture) SDL_DestroyTexture(t.texture);
}

SDL_Texture* DrawListRenderer::load(const Asset& asset) {
    std::string file = catalog_.path(asset).string();
    SDL_Surface* s = IMG_Load(file.c_str());
    if (!s) throw AssetError("cannot read the picture \"" + asset.name + "\": " + file + " (" + IMG_GetError() + ")");
    SDL_Texture* t = SDL_CreateTextureFromSurface(renderer_, s);
    SDL_FreeSurface(s);
    if (!t) throw AssetError("cannot make a texture of " + file + " (" + SDL_GetError() + ")");
    SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(t, SDL_ScaleModeLinear);
    return t;
}

SDL_Texture* DrawListRenderer::texture(TextureId id) {
    if (id == 0) return nullptr;
    if (id >= textures_.size()) textures_.resize(id + 1);
    Texture& t = textures_[id];
    if (!t.tried) {
        t.tried = true;
        const std::string& name = textureName(id);
        if (const Asset* a = catalog_.find(AssetKind::Picture, name))
            t.texture = load(*a);
        else
            Log::error("no picture is named \"" + name + "\" in the asset catalog; it is drawn plain white");
    }
    return t.texture;
}

void DrawListRenderer::preload() {
    for (const Asset& a : catalog_.entries())
        if (a.kind == AssetKind::Picture) texture(textureId(a.name));
}

SDL_Rect DrawListRenderer::viewport(int outputWidth, int outputHeight) {
    Screen screen{outputWidth, outputHeight};
    Rect v = screen.viewport();
    // The canvas is centred, so its rect reads the same with y down.
    int x = static_cast<int>(std::lround(v.x)), y = static_cast<int>(std::lround(v.y));
    return {x, y, static_cast<int>(std::lround(v.right())) - x, static_cast<int>(std::lround(v.top())) - y};
}

SDL_Vertex DrawListRenderer::toOutput(Vec2 canvas, Vec2 uv, Color color) const {
    SDL_Vertex v;
    v.position.x = static_cast<float>(viewport_.x) + canvas.x * scale_;
    v.position.y = static_cast<float>(viewport_.y) + (Screen::referenceHeight - canvas.y) * scale_;
    v.tex_coord.x = uv.x;
    v.tex_coord.y = 1 - uv.y; // the draw list's v runs up, a texture's rows down
    v.color = sdlColor(color);
    return v;
}

void DrawListRenderer::setClip(const DrawCommand& command) {
    SDL_Rect clip = viewport_;
    if (command.clipped) {
        const Rect& c = command.clip;
        float x0 = static_cast<float>(viewport_.x) + c.x * scale_;
        float x1 = static_cast<float>(viewport_.x) + c.right() * scale_;
        float y0 = static_cast<float>(viewport_.y) + (Screen::referenceHeight - c.top()) * scale_;
        float y1 = static_cast<float>(viewport_.y) + (Screen::referenceHeight - c.y) * scale_;
        int ix = static_cast<int>(std::floor(x0)), iy = static_cast<int>(std::floor(y0));
        SDL_Rect r{ix, iy, static_cast<int>(std::ceil(x1)) - ix, static_cast<int>(std::ceil(y1)) - iy};
        clip = intersect(clip, r);
    }
    SDL_RenderSetClipRect(renderer_, &clip);
}

void DrawListRenderer::render(const DrawList& list, int outputWidth, int outputHeight) {
    viewport_ = viewport(outputWidth, outputHeight);
    scale_ = Screen{outputWidth, outputHeight}.scaleFactor();

    SDL_RenderSetClipRect(renderer_, nullptr);
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(renderer_, barColor.r, barColor.g, barColor.b, barColor.a);
    SDL_RenderClear(renderer_);
    SDL_SetRenderDrawColor(renderer_, canvasColor.r, canvasColor.g, canvasColor.b, canvasColor.a);
    SDL_RenderFillRect(renderer_, &viewport_);

    vertices_.clear();
    vertices_.reserve(list.vertices.size());
    for (const DrawVertex& v : list.vertices) vertices_.push_back(toOutput(v.position, v.uv, v.color));

    for (const DrawCommand& c : list.commands) {
        setClip(c);
        if (c.kind == DrawCommand::Kind::Text) {
            if (c.text < list.texts.size()) drawText(list.texts[c.text]);
            continue;
        }
        if (c.indexCount < 3 || c.firstIndex + c.indexCount > list.indices.size()) continue;
        // The draw list's indices are unsigned 32-bit, SDL's signed: the same bits for any count
        // of vertices a frame can hold.
        const int* indices = reinterpret_cast<const int*>(list.indices.data() + c.firstIndex);
        SDL_RenderGeometry(renderer_, texture(c.texture), vertices_.data(), static_cast<int>(vertices_.size()), indices,
                           static_cast<int>(c.indexCount));
    }
    SDL_RenderSetClipRect(renderer_, nullptr);
    text_.endFrame();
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
