#include "platform/draw_list.h"

#include <deque>
#include <unordered_map>

namespace pp {

namespace {
struct TextureNames {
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
    return id < r.names.size() ? r.names[id] : r.names[0];
}

TextureId registerDynamicTexture(DynamicTexture* source) {
    TextureNames& r = registry();
    // A name no picture can have, so the id never collides with the catalog's.
    TextureId id = textureId("#dynamic" + std::to_string(++r.nextDynamic));
    r.dynamic[id] = source;
    return id;
}

void unregisterDynamicTexture(TextureId id) { registry().dynamic.erase(id); }

DynamicTexture* dynamicTexture(TextureId id) {
    TextureNames& r = registry();
    auto it = r.dynamic.find(id);
    return it == r.dynamic.end() ? nullptr : it->second;
}

void DrawList::clear() {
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
    for (uint32_t i = 1; i + 1 < count; ++i) {
        indices.push_back(base);
        indices.push_back(base + i);
        indices.push_back(base + i + 1);
    }
    uint32_t added = static_cast<uint32_t>(indices.size()) - first;
    // Consecutive triangles with the same texture and clip share one command.
    if (!commands.empty()) {
        DrawCommand& last = commands.back();
        if (last.kind == DrawCommand::Kind::Triangles && last.texture == texture && last.clipped == clipped_ &&
            (!clipped_ || last.clip == clip_) && last.firstIndex + last.indexCount == first) {
            last.indexCount += added;
            return;
        }
    }
    commands.push_back({DrawCommand::Kind::Triangles, texture, first, added, 0, clipped_, clip_});
}

void DrawList::addRect(TextureId texture, const Affine& m, Rect r, Color c) {
    DrawVertex q[4] = {{m.apply({r.x, r.y}), {0, 0}, c},
                       {m.apply({r.right(), r.y}), {1, 0}, c},
                       {m.apply({r.right(), r.top()}), {1, 1}, c},
                       {m.apply({r.x, r.top()}), {0, 1}, c}};
    addQuad(texture, q);
}

void DrawList::addText(const DrawText& text) {
    texts.push_back(text);
    commands.push_back(
        {DrawCommand::Kind::Text, 0, 0, 0, static_cast<uint32_t>(texts.size() - 1), clipped_, clip_});
}

} // namespace pp
