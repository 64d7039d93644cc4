#pragma once
// Pictures the player made, kept: PNG files in <data dir>/album/ and one row each in the table
// "album" of the saved-settings file (prefs.sqlite3, through a connection of its own). Pictures
// stay files, not blobs, so the store stays small and fast.
//
// A picture is written first (to a new name, renamed into place), then its row: a crash between
// the two leaves a file without a row, which the next open removes. Removing goes the other way,
// row then file. At open, rows whose file is gone are dropped and files without a row removed,
// each logged, so the album never shows a picture it cannot load or keeps one it does not list.
//
// Every value travels as a bound parameter. One thread uses it, like the rest of the game; only
// the encoding of a picture kept in the background runs on a worker.
#include "platform/pixel_image.h"

#include <array>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace pp {

class PictureMaker;

struct AlbumEntry {
    std::int64_t id = 0;
    std::string time; // UTC, ISO 8601 ("2026-12-25T09:55:00Z")
    std::string mode; // what the picture was made for ("shop", "contest")
    int shape = 0;
    std::array<int, 5> values{}; // what the pouch carries: kind, fabric, sticker, diamond, keychain
    std::array<int, 5> order{};  // the order it answered, in the same order
    std::string who;             // the customer or the rival
    int verdict = 0;             // matches of 5, or the contest score
    int coins = 0;
    std::string file; // the picture's file name in the album folder
};

class AlbumStore {
public:
    static constexpr std::string_view folderName = "album";

    // Opens the table in dataDir's prefs.sqlite3 (made when missing) and repairs the album.
    // usable() is false when the file or the folder cannot be used (the reason is logged), and
    // for an empty dataDir (settings kept in memory), which touches nothing.
    explicit AlbumStore(const std::filesystem::path& dataDir);
    ~AlbumStore();
    AlbumStore(const AlbumStore&) = delete;
    AlbumStore& operator=(const AlbumStore&) = delete;

    bool usable() const;
    // Set by whoever tells the player the album cannot be written, so it is said once a run.
    bool failureTold = false;
    const std::filesystem::path& folder() const;

    // Writes the picture, then its row (entry's id, file and, when empty, time are filled in).
    // Nothing is kept when either fails: the reason comes back and no half is left behind.
    std::string keep(const PixelImage& picture, PictureMaker& maker, AlbumEntry& entry);
    // The same, with the picture encoded and written on a worker thread (tens of milliseconds,
    // more than a frame): entry's id is given at once, the row follows in the settle() after the
    // file is in place, and a failure then goes to onFailed. The maker must outlive the album.
    std::string keepInBackground(PixelImage picture, PictureMaker& maker, AlbumEntry& entry);
    // Writes the rows of pictures written by now (all of them, waiting, when wait is true).
    void settle(bool wait = false);
    bool pending() const;
    std::function<void(const std::string& why)> onFailed;
    // Entries newest first, from the offset on (at most count of them).
    std::vector<AlbumEntry> entries(std::size_t offset = 0, std::size_t count = SIZE_MAX) const;
    std::size_t size() const;
    std::optional<AlbumEntry> find(std::int64_t id) const;
    std::filesystem::path picturePath(const AlbumEntry& entry) const { return folder() / entry.file; }
    // The row, then its file. False when there is no such row or it cannot be removed.
    bool remove(std::int64_t id);
    // Coins earned after the picture was kept (a payment, a tip, a prize).
    void addCoins(std::int64_t id, int coins);
    // Rows without their file are dropped and files without a row removed (both logged); the
    // number of each comes back.
    struct Repaired {
        int rowsDropped = 0, filesRemoved = 0;
    };
    Repaired repair();

private:
    std::string reserve(AlbumEntry& entry);
    std::string insertRow(const AlbumEntry& entry);
    class Impl;
    std::unique_ptr<Impl> impl_;
};

} // namespace pp
