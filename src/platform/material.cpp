/*
 * Looks slots up by exact name in a short list. Setting a name that is already there overwrites
 * its sprite in place, so a name occurs at most once.
 */
#include "platform/material.h"

#include <algorithm>

namespace pp {

// The pointer holds only until slots_ next gains or loses an entry.
const Material::Slot* Material::find(std::string_view slot) const {
    for (const Slot& s : slots_)
        if (s.name == slot) return &s;
    return nullptr;
}

void Material::setTexture(std::string_view slot, Sprite sprite) {
    for (Slot& s : slots_)
        if (s.name == slot) {
            s.sprite = sprite;
            return;
        }
    slots_.push_back({std::string(slot), sprite});
}

std::optional<Sprite> Material::texture(std::string_view slot) const {
    const Slot* s = find(slot);
    if (!s) return std::nullopt;
    return s->sprite;
}

void Material::clearTexture(std::string_view slot) {
    std::erase_if(slots_, [slot](const Slot& s) { return s.name == slot; });
}

} // namespace pp
