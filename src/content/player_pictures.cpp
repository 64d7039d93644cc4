/*
 * Builds sprite lists by catalogue name, a prefix plus an index counted from 0, so position i in a
 * list holds the picture numbered i.
 */
#include "content/player_pictures.h"

#include "content/config.h"
#include "platform/asset_catalog.h"

#include <string>

namespace pp {

namespace {
std::vector<Sprite> numbered(const char* prefix, int count) {
    std::vector<Sprite> sprites;
    for (int i = 0; i < count; ++i)
        sprites.push_back(sprite(prefix + std::to_string(i)));
    return sprites;
}
} // namespace

std::vector<Sprite> playerPictures() {
    return numbered("avatar_", config::profile::pictures);
}

std::vector<Sprite> playerFlags() {
    return numbered("flag_", config::profile::flags);
}

} // namespace pp
