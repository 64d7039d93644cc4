#pragma once
// Keeping the pouches the player hands over: at every accepted hand-in (a shop hand-over, a
// contest hand-in) the made case is drawn on its own, 512 x 512 on transparency, and kept in the
// engine's album with what it was made for. No coins or progress depend on it: when the album
// cannot take it (a full disk, a read-only data folder, no album at all) the pouch is not kept,
// the player is told once a run, and the game goes on.
#include "platform/album_store.h"

#include <cstdint>

namespace pp {

class Engine;
class Object;

namespace pouchAlbum {
inline constexpr int pictureSide = 512;
inline constexpr const char* cannotKeep = "Your album is full / cannot be written";

// Keeps the pouch with the entry's values; its id, or 0 when it was not kept.
std::int64_t keep(Engine& engine, const Object& pouch, AlbumEntry entry);
// Adds coins the pouch earned after its hand-in (the payment, the tip, a prize) to its row.
void addCoins(Engine& engine, std::int64_t id, int coins);
} // namespace pouchAlbum

} // namespace pp
