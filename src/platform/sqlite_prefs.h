#pragma once
// Saved settings in one SQLite file, <data dir>/prefs.sqlite3: one table of (key, value), the value
// stored as an SQLite integer or text. Keys and values always travel as bound parameters of
// statements prepared once at open, never as SQL text.
//
// Durability. The file runs in write-ahead-log mode with synchronous=NORMAL. Every write is its own
// committed transaction before the call returns, so a crash or a kill of the game loses nothing
// already written; only a power loss can take back the commits since the last flush. flush() runs a
// full checkpoint: the log is synced and copied into the database file, which is synced too. A write
// of the value a key already holds, and a flush with no commit since the last one, touch nothing.
// Weighed against a rollback journal with synchronous=FULL (or WAL with FULL): as safe against a
// crash, but they sync the disk on every write, about 1.3 ms (0.3 ms) a write against 0.03 ms here,
// while the game needs the power-loss guarantee only where it asks for a flush. If the file system
// cannot do WAL, the store uses the rollback journal with FULL.
//
// Opening. The store is a plain file in the data folder: a symbolic link there (which would lead
// every write to wherever it points), a folder, a pipe or a device is unusable, and so are such
// companion files (-wal, -shm, -journal). A file that cannot be opened, is not a database, fails
// `PRAGMA integrity_check`, does not hold our table, or is no plain file is renamed to
// prefs.sqlite3.broken-YYYYMMDD-HHMMSS (UTC; "-2", "-3" ... added when that name is taken; its -wal, -shm and
// -journal files go along), one log line names both paths, and a fresh store is used. Nothing is ever deleted
// or overwritten. A store that is only busy (another program holds it) or cannot be read for the disk's sake
// (full, failing) is left alone. When no file can be used at all (those, or the folder cannot be
// made or written), the settings live in memory for this run and a log line says so. A file that
// may be read but not written (read-only, in a read-only folder or not) is opened read-only: its
// values are used, one warning says that changes last for this run only, and the file is never
// changed; health() then says progress is not saved.
//
// Failed writes. Reads come from an in-memory copy of the table, loaded at open and updated by every
// write, so a write that fails on disk (disk full, say) is logged and still reads back for the rest of
// the run. Such keys are written again at the next flush and when the store closes. readStored()
// reads the file itself, for checks of what is really saved; health() tells whether the file was
// unreadable at open and whether the writes are reaching it.
//
// One thread only, like the rest of the game.
#include "platform/clock.h"
#include "platform/prefs.h"

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

namespace pp {

// The program's folder of saved data: $XDG_DATA_HOME/<appFolder> when that is an absolute path,
// else ~/.local/share/<appFolder> (else ./<appFolder> when no home folder is known).
std::filesystem::path defaultDataDir(std::string_view appFolder);

class SqlitePrefs final : public Prefs {
public:
    static constexpr std::string_view fileName = "prefs.sqlite3";

    // Opens the store in dataDir (created when missing). The clock dates a file moved aside; the
    // system clock when none is given.
    explicit SqlitePrefs(const std::filesystem::path& dataDir, const Clock* clock = nullptr);
    ~SqlitePrefs() override;
    SqlitePrefs(const SqlitePrefs&) = delete;
    SqlitePrefs& operator=(const SqlitePrefs&) = delete;

    std::int32_t getInt(std::string_view key, std::int32_t fallback) const override;
    std::string getString(std::string_view key, std::string_view fallback) const override;
    bool hasKey(std::string_view key) const override;
    std::optional<double> getNumber(std::string_view key) const override;

    void setInt(std::string_view key, std::int32_t value) override;
    void setString(std::string_view key, std::string_view value) override;
    void deleteKey(std::string_view key) override;
    void flush() override;
    void transaction(const std::function<void()>& fn) override;
    PrefsHealth health() const override;

    // What the file holds for key now, not the copy in memory. False, with why, when the key is not
    // in the file, the file cannot be read, or the settings are not on disk at all.
    bool readStored(std::string_view key, PrefValue& value, std::string& why) const;

    const std::filesystem::path& file() const;
    bool onDisk() const;                             // false: settings last for this run only
    const std::filesystem::path& movedAside() const; // where a broken file went at open; empty if none

private:
    class Impl;
    std::unique_ptr<Impl> impl_;
};

} // namespace pp
