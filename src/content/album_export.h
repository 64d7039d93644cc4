#pragma once
// pouch-parlor --export-album DIR: every kept pouch's picture copied into DIR under a name made of
// its date and shape ("Pouch Parlor - 2026-12-25 - Heart.png"), and album.csv of the rows. Nothing
// there is ever overwritten: a taken name gets " (2)", " (3)" ... before its extension.
#include "platform/album_store.h"

#include <filesystem>
#include <string>
#include <string_view>

namespace pp {

// A name in folder that no file holds: stem + extension, else stem + " (n)" + extension.
std::filesystem::path freeName(const std::filesystem::path& folder, const std::string& stem,
                               std::string_view extension);
// The stem of a pouch's picture: "Pouch Parlor - <date> - <shape>", from the row's date and the
// shape's name only (no text a player typed goes into a file name).
std::string pictureStem(const AlbumEntry& entry);

// Copies the entry's picture into folder under a free name made from pictureStem; to is where it
// went. Empty, or the reason it failed.
std::string copyPicture(const AlbumStore& album, const AlbumEntry& entry, const std::filesystem::path& folder,
                        std::filesystem::path& to);
// The desktop's pictures folder: XDG_PICTURES_DIR of configHome/user-dirs.dirs (a path, or one
// under $HOME), else home/Pictures. The second form reads $HOME and $XDG_CONFIG_HOME.
std::filesystem::path picturesFolder(const std::filesystem::path& home,
                                     const std::filesystem::path& configHome);
std::filesystem::path picturesFolder();

struct ExportResult {
    int pictures = 0;
    std::filesystem::path csv;
    std::string error; // empty when everything was written
};
// Copies every picture of the album into folder (made when missing) and writes its album.csv.
ExportResult exportAlbum(const AlbumStore& album, const std::filesystem::path& folder);

} // namespace pp
