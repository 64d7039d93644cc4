#pragma once
// The backend-neutral draw list: what one frame shows, in drawing order. Positions are reference
// canvas pixels (origin bottom-left, y up); the realisation maps them onto its window or image.
// Buffers keep their capacity between frames, so a steady frame allocates nothing.
#include "platform/math.h"
#include "platform/pixel_image.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace pp {

// Textures are known by name (the asset catalog's picture names); 0 is plain white.
using TextureId = uint32_t;
TextureId textureId(std::string_view name);
const std::string& textureName(TextureId id);

// A texture whose pixels live in memory and change while the game runs (paint and scratch layers).
// The realisation uploads only the part changed since its last upload.
class DynamicTexture {
public:
    virtual ~DynamicTexture() = default;
    virtual const PixelImage& pixels() const = 0;
    virtual PixelRect takeChanged() = 0;
};
// Gives a dynamic texture an id for the draw list; unregister it before it goes away.
TextureId registerDynamicTexture(DynamicTexture* source);
void unregisterDynamicTexture(TextureId id);
// The source behind an id, or null for a picture from the catalog (or one unregistered).
DynamicTexture* dynamicTexture(TextureId id);

struct Sprite {
    TextureId texture = 0;
    Rect uv{0, 0, 1, 1}; // the part of the texture, in 0..1 with v up
    Vec2 size{};         // natural size in reference pixels
    bool valid() const { return texture != 0; }
    friend bool operator==(const Sprite&, const Sprite&) = default;
};

enum class TextAlign : uint8_t {
    TopLeft,
    Top,
    TopRight,
    Left,
    Center,
    Right,
    BottomLeft,
    Bottom,
    BottomRight
};

struct DrawVertex {
    Vec2 position;
    Vec2 uv;
    Color color;
};

struct DrawText {
    std::string_view text; // points into the Text component; valid until the next frame
    std::string_view font;
    float size = 36;
    Color color;
    TextAlign align = TextAlign::Center;
    bool wrap = true;
    float outline = 0; // outline width in the text's own units; 0 for none
    Color outlineColor;
    Rect rect;       // the text's box in its own space
    Affine toCanvas; // from that space to canvas pixels
};

struct DrawCommand {
    enum class Kind : uint8_t { Triangles, Rect, Text };
    Kind kind = Kind::Triangles;
    TextureId texture = 0;
    uint32_t firstIndex = 0, indexCount = 0; // Triangles
    uint32_t text = 0;                       // Text: index into texts
    bool clipped = false;
    Rect clip; // canvas pixels
    // Rect: an unrotated rectangle in canvas pixels in one colour. uv holds the texture coordinates
    // at its bottom-left corner and their extent to the top-right (v up); a negative extent is a
    // mirrored picture.
    Rect rect;
    Rect uv;
    Color color;
};

class DrawList {
public:
    std::vector<DrawVertex> vertices;
    std::vector<uint32_t> indices;
    std::vector<DrawCommand> commands;
    std::vector<DrawText> texts;
    // How many scenes had been loaded when it was built: a renderer seeing a new one can let go
    // of what only the scene before drew.
    uint64_t scene = 0;

    void clear();
    // Clip applied to what is added next (none by default).
    void setClip(bool clipped, Rect clip) { clipped_ = clipped, clip_ = clip; }
    // A convex polygon as a triangle fan (corners in order).
    void addPolygon(TextureId texture, const DrawVertex* corners, uint32_t count);
    void addQuad(TextureId texture, const DrawVertex (&corners)[4]) { addPolygon(texture, corners, 4); }
    void addText(const DrawText& text);
    // A rectangle of local space showing the part uv of the texture (v up). Where toCanvas neither
    // rotates nor shears it stays a rectangle, which a realisation can blit; else it is a quad.
    void addRect(TextureId texture, const Affine& toCanvas, Rect local, Color color, Rect uv = {0, 0, 1, 1});

private:
    // A new command of this kind under the current clip.
    DrawCommand& add(DrawCommand::Kind kind, TextureId texture);
    bool clipped_ = false;
    Rect clip_;
};

} // namespace pp
