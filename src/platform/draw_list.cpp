/*
 * Collects what a frame shows as commands over shared vertex, index and text buffers, and keeps
 * the process-wide table that turns texture names into small ids. Each added shape takes the clip
 * in force at that moment, so the clip has to be set before the shape is added. Polygons that
 * follow one another with the same state grow the last command instead of adding a new one.
 */
#include "platform/draw_list.h"

#include <algorithm>
#include <cmath>
#include <deque>
#include <unordered_map>

namespace pp {

namespace {
struct TextureNames {
    // A name's position is its id, and the empty first entry reserves 0 for plain white. A deque
    // leaves references to its elements valid as it grows, so what textureName returned earlier
    // still holds.
    std::deque<std::string> names{""};
    std::unordered_map<std::string, TextureId> ids;
    std::unordered_map<TextureId, DynamicTexture*> dynamic;
    uint64_t nextDynamic = 0;
};
TextureNames& registry() {
    static TextureNames r;
    return r;
}
} // namespace

TextureId textureId(std::string_view name) {
    if (name.empty()) return 0;
    TextureNames& r = registry();
    auto it = r.ids.find(std::string(name));
    if (it != r.ids.end()) return it->second;
    TextureId id = static_cast<TextureId>(r.names.size());
    r.names.emplace_back(name);
    r.ids.emplace(std::string(name), id);
    return id;
}

const std::string& textureName(TextureId id) {
    TextureNames& r = registry();
    // An id that was never given out reads as the empty name.
    return id < r.names.size() ? r.names[id] : r.names[0];
}

TextureId registerDynamicTexture(DynamicTexture* source) {
    TextureNames& r = registry();
    // A name no picture can have, so the id never collides with the catalog's.
    TextureId id = textureId("#dynamic" + std::to_string(++r.nextDynamic));
    r.dynamic[id] = source;
    return id;
}

void unregisterDynamicTexture(TextureId id) {
    // Only the source goes. The name and id stay taken, and the rising counter never hands them
    // out again.
    registry().dynamic.erase(id);
}

DynamicTexture* dynamicTexture(TextureId id) {
    TextureNames& r = registry();
    auto it = r.dynamic.find(id);
    return it == r.dynamic.end() ? nullptr : it->second;
}

void DrawList::clear() {
    // The scene number is left alone, so whoever refills the list sets it.
    vertices.clear();
    indices.clear();
    commands.clear();
    texts.clear();
    clipped_ = false;
}

void DrawList::addPolygon(TextureId texture, const DrawVertex* corners, uint32_t count) {
    if (count < 3) return;
    uint32_t base = static_cast<uint32_t>(vertices.size());
    vertices.insert(vertices.end(), corners, corners + count);
    uint32_t first = static_cast<uint32_t>(indices.size());
    // Four corners give the triangles 0,1,2 and 0,2,3; n corners give n - 2.
    for (uint32_t i = 1; i + 1 < count; ++i) {
        indices.push_back(base);
        indices.push_back(base + i);
        indices.push_back(base + i + 1);
    }
    uint32_t added = static_cast<uint32_t>(indices.size()) - first;
    // Consecutive triangles with the same texture and clip share one command.
    if (!commands.empty()) {
        // Only the last command may grow, since joining an earlier one would change the drawing
        // order. The clip rectangles matter only while clipping is on.
        DrawCommand& last = commands.back();
        if (last.kind == DrawCommand::Kind::Triangles && last.texture == texture &&
            last.clipped == clipped_ && (!clipped_ || last.clip == clip_) &&
            last.firstIndex + last.indexCount == first) {
            last.indexCount += added;
            return;
        }
    }
    DrawCommand& c = add(DrawCommand::Kind::Triangles, texture);
    c.firstIndex = first;
    c.indexCount = added;
}

void DrawList::addRect(TextureId texture, const Affine& m, Rect r, Color color, Rect uv) {
    Vec2 p0 = m.apply({r.x, r.y}), p1 = m.apply({r.right(), r.top()});
    // Off-diagonal terms mean rotation or shear, which an upright rectangle cannot express.
    if (m.b != 0 || m.c != 0) {
        DrawVertex q[4] = {{p0, {uv.x, uv.y}, color},
                           {m.apply({r.right(), r.y}), {uv.right(), uv.y}, color},
                           {p1, {uv.right(), uv.top()}, color},
                           {m.apply({r.x, r.top()}), {uv.x, uv.top()}, color}};
        addQuad(texture, q);
        return;
    }
    DrawCommand& c = add(DrawCommand::Kind::Rect, texture);
    c.rect = {std::min(p0.x, p1.x), std::min(p0.y, p1.y), std::abs(p1.x - p0.x), std::abs(p1.y - p0.y)};
    // A negative scale puts the rect's far edge on the canvas's left (or bottom): the texture runs back.
    bool keepX = p0.x <= p1.x, keepY = p0.y <= p1.y;
    // With the full texture and a negative x scale, uv starts at x = 1 with width -1.
    c.uv = {keepX ? uv.x : uv.right(), keepY ? uv.y : uv.top(), keepX ? uv.w : -uv.w, keepY ? uv.h : -uv.h};
    c.color = color;
}

void DrawList::addText(const DrawText& text) {
    texts.push_back(text);
    // Stored as an index because growing texts may move its elements.
    add(DrawCommand::Kind::Text, 0).text = static_cast<uint32_t>(texts.size() - 1);
}

// The reference holds only until the next command is added, which may move the vector.
DrawCommand& DrawList::add(DrawCommand::Kind kind, TextureId texture) {
    DrawCommand& c = commands.emplace_back();
    c.kind = kind;
    c.texture = texture;
    c.clipped = clipped_;
    c.clip = clip_;
    return c;
}

} // namespace pp
