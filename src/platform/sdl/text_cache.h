#pragma once
// Text through SDL2_ttf: one font per face ("bold", "regular" from the catalog), set to the size
// each text needs, and a cache of rendered strings as textures, so a steady frame renders no text.
// A string's texture is white; the draw tints it. An outline has its own texture, drawn beneath.
// Internal to the SDL realisation.
#include "platform/asset_catalog.h"

#include <SDL.h>
#include <SDL_ttf.h>
#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>

namespace pp {

class TextCache {
public:
    struct Key {
        std::string font;
        std::string text;
        int pixels = 0;  // font size in output pixels
        int outline = 0; // outline width in output pixels
        int wrap = 0;    // wrap width in output pixels; 0 breaks only at newlines
        int align = 0;   // line alignment inside a wrapped block: 0 left, 1 centre, 2 right
        friend bool operator==(const Key&, const Key&) = default;
    };
    struct Entry {
        SDL_Texture* fill = nullptr;
        SDL_Texture* outline = nullptr;          // null without an outline
        int width = 0, height = 0;               // of the fill
        int outlineWidth = 0, outlineHeight = 0; // larger by twice the outline; centred on the fill
        uint64_t lastUsed = 0;
    };

    // Opens every font in the catalog; throws AssetError naming a font file that does not open.
    TextCache(SDL_Renderer* renderer, const AssetCatalog& catalog);
    ~TextCache();
    TextCache(const TextCache&) = delete;
    TextCache& operator=(const TextCache&) = delete;

    // The rendered string, or null when it renders to nothing (or its font is unknown, which is
    // logged once).
    const Entry* get(const Key& key);
    // Frees strings unused for a while; call once a frame.
    void endFrame();
    size_t size() const { return entries_.size(); }
    // Bytes of the rendered strings now and at most so far. Above the budget, strings not drawn
    // this frame go, least recently drawn first: a counter that runs through hundreds of values
    // in a second keeps a few of them, not all.
    size_t residentBytes() const { return bytes_; }
    size_t peakBytes() const { return peak_; }
    static constexpr size_t budgetBytes = size_t{4} << 20;

private:
    struct KeyHash {
        size_t operator()(const Key& k) const;
    };
    TTF_Font* font(std::string_view name);
    SDL_Texture* render(TTF_Font* font, const Key& key, int outline, int& w, int& h);
    static size_t bytes(const Entry& e);
    using Entries = std::unordered_map<Key, Entry, KeyHash>;
    // The entry's textures freed; the next entry.
    Entries::iterator erase(Entries::iterator it);
    void keepToBudget();

    SDL_Renderer* renderer_;
    std::unordered_map<std::string, TTF_Font*> fonts_;
    Entries entries_;
    uint64_t frame_ = 0;
    size_t bytes_ = 0, peak_ = 0;
    std::string warned_;
};

} // namespace pp
