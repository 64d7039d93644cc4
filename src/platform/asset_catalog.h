#pragma once
// The asset catalog: every built picture, font and sound by name, read from catalog.txt in the
// assets folder (written at build time by cmake/catalog.cmake). Content looks pictures up by name:
//
//   image->sprite = sprite("coin");   // texture id and natural size (128 x 128)
//
// A name the catalog does not have throws AssetError naming it, with the closest names it has.
// The program reads the catalog once at start and checks every file, so a missing or unreadable
// asset stops it there with a message naming the file.
#include <cstdint>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/audio_clip.h"
#include "platform/draw_list.h"

namespace pp {

class AssetError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

enum class AssetKind : uint8_t { Picture, Font, Sound };

struct Asset {
    AssetKind kind = AssetKind::Picture;
    std::string name;
    std::string file;          // relative to the assets folder, e.g. "art/coin.png"
    int width = 0, height = 0; // pictures: natural size in reference pixels
    int milliseconds = 0;      // sounds: length
};

class AssetCatalog {
public:
    static constexpr std::string_view fileName = "catalog.txt";

    AssetCatalog() = default;
    // Reads dir/catalog.txt; throws AssetError naming the file when it is missing or malformed.
    static AssetCatalog load(const std::filesystem::path& dir);
    // The same from the text of a catalog; source names it in messages.
    static AssetCatalog parse(std::string_view text, const std::filesystem::path& dir, const std::string& source);

    const std::filesystem::path& dir() const { return dir_; }
    const std::vector<Asset>& entries() const { return entries_; }
    std::filesystem::path path(const Asset& asset) const { return dir_ / asset.file; }

    // The entry, or null.
    const Asset* find(AssetKind kind, std::string_view name) const;
    // The entry; throws AssetError "no picture is named "x" in the asset catalog (close: ...)".
    const Asset& get(AssetKind kind, std::string_view name) const;
    // A whole picture as a sprite: its texture id and natural size. Throws like get().
    Sprite sprite(std::string_view name) const;
    // A sound as a clip: its name and length. Throws like get().
    AudioClip sound(std::string_view name) const;

    // Checks that every file is there, readable and of its kind (a PNG of the listed size, an
    // OpenType or TrueType font, an Ogg sound); throws AssetError naming the first that is not.
    void verify() const;

    // Every name get() and sprite() were asked for, in the order first asked (for the test that
    // loads every picture the content uses).
    const std::vector<std::string>& requested() const { return requested_; }

private:
    std::filesystem::path dir_;
    std::vector<Asset> entries_;
    std::unordered_map<std::string, size_t> index_; // "<kind>:<name>"
    mutable std::vector<std::string> requested_;
};

// The assets folder: the one set by setAssetsDir, else $POUCH_PARLOR_ASSETS, else "assets" beside
// the program when it holds a catalog (a packed game), else ../share/pouch-parlor/assets from the
// program's folder when it holds one (an installed game), else the build's assets folder.
std::filesystem::path assetsDir();
void setAssetsDir(std::filesystem::path dir);

// The catalog the game reads, loaded from assetsDir() on first use (throws AssetError when it
// cannot be read). useAssets replaces it.
const AssetCatalog& assets();
void useAssets(AssetCatalog catalog);

// assets().sprite(name) and assets().sound(name).
Sprite sprite(std::string_view name);
AudioClip sound(std::string_view name);

} // namespace pp
