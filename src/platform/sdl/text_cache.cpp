#include "platform/sdl/text_cache.h"

#include "platform/log.h"

#include <algorithm>
#include <functional>

namespace pp {

namespace {
// A string not drawn for this many frames is freed (about five seconds).
constexpr uint64_t keepFrames = 300;
} // namespace

size_t TextCache::KeyHash::operator()(const Key& k) const {
    size_t h = std::hash<std::string>()(k.text);
    auto mix = [&h](size_t v) { h ^= v + 0x9e3779b97f4a7c15ULL + (h << 6) + (h >> 2); };
    mix(std::hash<std::string>()(k.font));
    mix(static_cast<size_t>(k.pixels));
    mix(static_cast<size_t>(k.outline) << 20 | static_cast<size_t>(k.align) << 16);
    mix(static_cast<size_t>(k.wrap));
    return h;
}

TextCache::TextCache(SDL_Renderer* renderer, const AssetCatalog& catalog) : renderer_(renderer) {
    // TTF_Init counts its callers; the destructor's TTF_Quit matches this one.
    if (TTF_Init() != 0) throw AssetError(std::string("cannot start the text renderer: ") + TTF_GetError());
    for (const Asset& a : catalog.entries()) {
        if (a.kind != AssetKind::Font) continue;
        std::string file = catalog.path(a).string();
        TTF_Font* f = TTF_OpenFont(file.c_str(), 48);
        if (!f) {
            for (auto& [name, open] : fonts_)
                TTF_CloseFont(open);
            fonts_.clear();
            TTF_Quit();
            throw AssetError("cannot read the font \"" + a.name + "\": " + file + " (" + TTF_GetError() +
                             ")");
        }
        TTF_SetFontHinting(f, TTF_HINTING_LIGHT);
        fonts_.emplace(a.name, f);
    }
}

TextCache::~TextCache() {
    for (auto it = entries_.begin(); it != entries_.end();)
        it = erase(it);
    for (auto& [name, f] : fonts_)
        TTF_CloseFont(f);
    TTF_Quit();
}

TTF_Font* TextCache::font(std::string_view name) {
    auto it = fonts_.find(std::string(name));
    if (it != fonts_.end()) return it->second;
    std::string word(name);
    if (warned_ != word) {
        Log::error("no font is named \"" + word + "\" in the asset catalog; its texts are not drawn");
        warned_ = word;
    }
    return nullptr;
}

SDL_Texture* TextCache::render(TTF_Font* f, const Key& key, int outline, int& w, int& h) {
    TTF_SetFontOutline(f, outline);
    SDL_Color white{255, 255, 255, 255};
    // An outline widens each line by twice its width; give it the room so lines break alike.
    Uint32 wrap = key.wrap > 0 ? static_cast<Uint32>(key.wrap + 2 * outline) : 0;
    SDL_Surface* s = TTF_RenderUTF8_Blended_Wrapped(f, key.text.c_str(), white, wrap);
    TTF_SetFontOutline(f, 0);
    if (!s) return nullptr;
    SDL_Texture* t = SDL_CreateTextureFromSurface(renderer_, s);
    w = s->w;
    h = s->h;
    SDL_FreeSurface(s);
    if (t) {
        SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
        SDL_SetTextureScaleMode(t, SDL_ScaleModeLinear);
    }
    return t;
}

const TextCache::Entry* TextCache::get(const Key& key) {
    auto it = entries_.find(key);
    if (it == entries_.end()) {
        TTF_Font* f = font(key.font);
        if (!f || key.pixels <= 0 || key.text.empty()) return nullptr;
        if (TTF_SetFontSize(f, key.pixels) != 0) return nullptr;
        TTF_SetFontWrappedAlign(f, key.align == 1   ? TTF_WRAPPED_ALIGN_CENTER
                                   : key.align == 2 ? TTF_WRAPPED_ALIGN_RIGHT
                                                    : TTF_WRAPPED_ALIGN_LEFT);
        // A text that grows or shrinks over frames (a popup opening) would leave a texture at
        // every size it passed; only the sizes drawn this frame are kept.
        for (auto other = entries_.begin(); other != entries_.end();) {
            const Key& k = other->first;
            if (other->second.lastUsed < frame_ && k.text == key.text && k.font == key.font &&
                k.align == key.align) {
                other = erase(other);
            } else {
                ++other;
            }
        }
        // A text that fits on one line is rendered as wide as it is, not as wide as its box: the
        // draw aligns it in the box, and a short number in a wide box takes a tenth of the bytes.
        Key drawn = key;
        int lineW = 0, lineH = 0;
        if (key.wrap > 0 && key.text.find('\n') == std::string::npos &&
            TTF_SizeUTF8(f, key.text.c_str(), &lineW, &lineH) == 0 && lineW <= key.wrap)
            drawn.wrap = 0;
        Entry e;
        e.fill = render(f, drawn, 0, e.width, e.height);
        if (!e.fill) return nullptr;
        if (key.outline > 0) {
            e.outline = render(f, drawn, key.outline, e.outlineWidth, e.outlineHeight);
        }
        it = entries_.emplace(key, e).first;
        bytes_ += bytes(e);
        peak_ = std::max(peak_, bytes_);
        it->second.lastUsed = frame_;
        keepToBudget();
    }
    it->second.lastUsed = frame_;
    return &it->second;
}

void TextCache::endFrame() {
    ++frame_;
    if (frame_ % 60 != 0) return;
    for (auto it = entries_.begin(); it != entries_.end();) {
        if (frame_ - it->second.lastUsed > keepFrames) {
            it = erase(it);
        } else {
            ++it;
        }
    }
}

size_t TextCache::bytes(const Entry& e) {
    return (static_cast<size_t>(e.width) * static_cast<size_t>(e.height) +
            static_cast<size_t>(e.outlineWidth) * static_cast<size_t>(e.outlineHeight)) *
           4;
}

TextCache::Entries::iterator TextCache::erase(Entries::iterator it) {
    if (it->second.fill) SDL_DestroyTexture(it->second.fill);
    if (it->second.outline) SDL_DestroyTexture(it->second.outline);
    bytes_ -= std::min(bytes_, bytes(it->second));
    return entries_.erase(it);
}

void TextCache::keepToBudget() {
    while (bytes_ > budgetBytes) {
        auto oldest = entries_.end();
        for (auto it = entries_.begin(); it != entries_.end(); ++it)
            if (it->second.lastUsed < frame_ &&
                (oldest == entries_.end() || it->second.lastUsed < oldest->second.lastUsed))
                oldest = it;
        if (oldest == entries_.end()) return; // all drawn this frame: kept
        erase(oldest);
    }
}

} // namespace pp
