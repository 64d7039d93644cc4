#include "platform/sqlite_prefs.h"

#include "platform/log.h"
#include "platform/services.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <limits>
#include <optional>
#include <pwd.h>
#include <set>
#include <sqlite3.h>
#include <unistd.h>

namespace pp {

std::filesystem::path defaultDataDir(std::string_view appFolder) {
    const char* dataHome = std::getenv("XDG_DATA_HOME");
    if (dataHome && dataHome[0] == '/') return std::filesystem::path(dataHome) / appFolder;
    const char* home = std::getenv("HOME");
    if (!home || !*home) {
        const passwd* user = getpwuid(getuid());
        home = user ? user->pw_dir : nullptr;
    }
    if (!home || !*home) {
        Log::warning("no home folder is known; settings are kept in ./" + std::string(appFolder));
        return appFolder;
    }
    return std::filesystem::path(home) / ".local" / "share" / appFolder;
}

namespace {
enum class Opened { Ok, Broken, Unavailable }; // Unavailable: busy, or no file and none can be made

// SQLite treats a null pointer as SQL NULL, so an empty view must still point somewhere.
const char* bytes(std::string_view s) {
    return s.data() ? s.data() : "";
}

std::string twoDigits(int v) {
    std::string out = std::to_string(v);
    if (out.size() < 2) out.insert(out.begin(), '0');
    return out;
}

// Renames from to to, failing rather than replacing a file already at to.
int renameNoReplace(const std::filesystem::path& from, const std::filesystem::path& to) {
    if (renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0) return 0;
    if (errno != EINVAL && errno != ENOSYS) return errno;
    // A file system without RENAME_NOREPLACE: check, then rename (nothing else writes this folder).
    std::error_code ec;
    if (std::filesystem::exists(to, ec) || ec) return EEXIST;
    return std::rename(from.c_str(), to.c_str()) == 0 ? 0 : errno;
}

const Clock& systemClock() {
    static SystemClock clock;
    return clock;
}
} // namespace

class SqlitePrefs::Impl {
public:
    Impl(const std::filesystem::path& dataDir, const Clock& clock) : path_(dataDir / fileName) {
        std::error_code ec;
        if (!dataDir.empty()) std::filesystem::create_directories(dataDir, ec);
        if (ec) {
            Log::error("settings store " + path_.string() + ": cannot create its folder (" + ec.message() +
                       "); settings last for this run only");
            return;
        }
        std::string why;
        const Opened opened = open(why);
        if (opened == Opened::Ok) return;
        close();
        if (opened == Opened::Unavailable) {
            Log::error("settings store " + path_.string() + " cannot be used now (" + why +
                       "); it is left as it is and settings last for this run only");
            return;
        }
        unreadable_ = true;
        std::string moveError;
        std::filesystem::path aside = moveAside(clock, moveError);
        if (aside.empty()) {
            Log::error("settings store " + path_.string() + " is unusable (" + why +
                       ") and could not be moved aside (" + moveError + "); settings last for this run only");
            return;
        }
        movedAside_ = aside;
        Log::error("settings store " + path_.string() + " is unusable (" + why + "); moved it to " +
                   aside.string() + " and started a fresh store");
        if (open(why) != Opened::Ok) {
            close();
            Log::error("fresh settings store " + path_.string() + " cannot be opened either (" + why +
                       "); settings last for this run only");
        }
    }

    ~Impl() {
        if (db_ && !unsaved_.empty()) {
            saveUnsaved();
            if (!unsaved_.empty())
                Log::error(std::to_string(unsaved_.size()) + " settings could not be saved in " +
                           path_.string());
        }
        close();
    }

    Impl(const Impl&) = delete;
    Impl& operator=(const Impl&) = delete;

    const MemoryPrefs& values() const { return values_; }
    const std::filesystem::path& path() const { return path_; }
    const std::filesystem::path& movedAside() const { return movedAside_; }
    bool onDisk() const { return writable(); }
    PrefsHealth health() const { return {unreadable_, writable() && unsaved_.empty()}; }

    bool readStored(std::string_view key, PrefValue& value, std::string& why) {
        if (!db_) {
            why = "the settings are not saved on disk in this run";
            return false;
        }
        sqlite3_bind_text64(get_, 1, bytes(key), key.size(), SQLITE_STATIC, SQLITE_UTF8);
        const int rc = sqlite3_step(get_);
        if (rc == SQLITE_ROW) value = valueOf(get_, 0);
        if (rc == SQLITE_DONE) why = "it is not in the store on disk";
        if (rc != SQLITE_ROW && rc != SQLITE_DONE)
            why = std::string("the store cannot be read (") + sqlite3_errmsg(db_) + ")";
        sqlite3_reset(get_);
        sqlite3_clear_bindings(get_);
        return rc == SQLITE_ROW;
    }

    // value empty: delete the key.
    void write(std::string_view key, std::optional<PrefValue> value) {
        // A write that changes nothing leaves the file alone: the game saves its choices again on
        // every start, and each commit (with the flush that may follow) waits for the disk.
        if (db_ && depth_ == 0 && !unsaved_.contains(key)) {
            const PrefValue* now = values_.find(key);
            if (value ? now && *now == *value : !now) return;
        }
        if (value)
            values_.put(key, *value);
        else
            values_.deleteKey(key);
        if (!writable()) return;
        if (depth_ > 0) {
            batchKeys_.emplace(key);
            // After a failure SQLite may have ended the transaction; later writes must not commit alone.
            if (!batchFailed_ && !store(key, value ? &*value : nullptr)) batchFailed_ = true;
            return;
        }
        if (store(key, value ? &*value : nullptr)) {
            if (auto it = unsaved_.find(key); it != unsaved_.end()) unsaved_.erase(it);
            logged_ = true;
            return;
        }
        unsaved_.emplace(key);
        Log::error("could not save setting \"" + std::string(key) + "\" in " + path_.string() + " (" +
                   lastError_ + "); it holds for this run and is tried again at the next flush");
    }

    void flush() {
        if (!writable() || depth_ > 0) return;
        if (!unsaved_.empty()) {
            const size_t count = unsaved_.size();
            saveUnsaved();
            if (unsaved_.empty())
                Log::info("saved " + std::to_string(count) + " settings that had failed before");
            else
                Log::error("still could not save " + std::to_string(count) + " settings in " +
                           path_.string() + " (" + lastError_ + ")");
        }
        // Only commits since the last checkpoint need one.
        if (wal_ && logged_) {
            const int rc = sqlite3_wal_checkpoint_v2(db_, nullptr, SQLITE_CHECKPOINT_FULL, nullptr, nullptr);
            if (rc == SQLITE_OK) logged_ = false;
            if (rc != SQLITE_OK)
                Log::error("could not flush settings store " + path_.string() + " (" + sqlite3_errmsg(db_) +
                           ")");
        }
    }

    void transaction(const std::function<void()>& fn) {
        if (depth_ > 0) return fn();
        MemoryPrefs valuesBefore = values_;
        auto unsavedBefore = unsaved_;
        batchKeys_.clear();
        batchFailed_ = false;
        const bool began = writable() && run(begin_);
        if (writable() && !began) batchFailed_ = true;
        ++depth_;
        try {
            fn();
        } catch (...) {
            --depth_;
            if (began && !sqlite3_get_autocommit(db_)) run(rollback_);
            values_ = std::move(valuesBefore);
            unsaved_ = std::move(unsavedBefore);
            throw;
        }
        --depth_;
        if (!writable()) return;
        if (!batchFailed_ && run(commit_)) {
            logged_ = true;
            for (const std::string& key : batchKeys_)
                if (auto it = unsaved_.find(key); it != unsaved_.end()) unsaved_.erase(it);
            return;
        }
        const std::string why = lastError_;
        if (!sqlite3_get_autocommit(db_)) run(rollback_);
        unsaved_.insert(batchKeys_.begin(), batchKeys_.end());
        Log::error("could not save " + std::to_string(batchKeys_.size()) + " settings together in " +
                   path_.string() + " (" + why +
                   "); they hold for this run and are tried again at the next flush");
    }

private:
    bool writable() const { return db_ && !readOnly_; }

    // True for a file there that this program may read but not write (its own bits, a read-only
    // file system): such a store is opened read-only and its values are used.
    bool readOnlyFile() const {
        if (faccessat(AT_FDCWD, path_.c_str(), F_OK, AT_EACCESS) != 0) return false;
        return faccessat(AT_FDCWD, path_.c_str(), W_OK, AT_EACCESS) != 0 &&
               (errno == EACCES || errno == EROFS || errno == EPERM);
    }

    Opened open(std::string& why) {
        if (!plainFiles(why)) return Opened::Broken;
        readOnly_ = readOnlyFile();
        if (readOnly_) return openReadOnly(why);
        // No following a link put there after the check, either.
        int rc = sqlite3_open_v2(
            path_.c_str(), &db_,
            SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX | SQLITE_OPEN_NOFOLLOW, nullptr);
        if (rc != SQLITE_OK) return failed(rc, why);
        if (const Opened checked = checkIntegrity(why); checked != Opened::Ok) return checked;

        std::string mode;
        if (!exec("PRAGMA journal_mode=WAL", &mode)) return failed(sqlite3_extended_errcode(db_), why);
        wal_ = mode == "wal";
        logged_ = wal_; // a log a crashed run left behind is checkpointed at the first flush
        if (!exec(wal_ ? "PRAGMA synchronous=NORMAL" : "PRAGMA synchronous=FULL") ||
            !exec("CREATE TABLE IF NOT EXISTS prefs (key TEXT PRIMARY KEY NOT NULL, value) WITHOUT ROWID") ||
            !prepare(put_, "INSERT OR REPLACE INTO prefs (key, value) VALUES (?1, ?2)") ||
            !prepare(erase_, "DELETE FROM prefs WHERE key = ?1") ||
            !prepare(get_, "SELECT value FROM prefs WHERE key = ?1") || !prepare(begin_, "BEGIN IMMEDIATE") ||
            !prepare(commit_, "COMMIT") || !prepare(rollback_, "ROLLBACK"))
            return failed(sqlite3_extended_errcode(db_), why);
        const Opened loaded = load(why);
        if (loaded == Opened::Ok) leaveFilesAsTheyAreOnClose(false);
        return loaded;
    }

    // A file that cannot be written is read as it is and never changed: no journal mode, no table
    // made, nothing checkpointed. Without a log beside it the file is whole, so it is opened as
    // immutable, which needs no shared-memory file (a read-only folder cannot hold one). A damaged
    // file is still moved aside when its folder allows; anything else leaves it as it is.
    Opened openReadOnly(std::string& why) {
        std::error_code ec;
        const bool hasLog =
            std::filesystem::exists(std::filesystem::symlink_status(path_.string() + "-wal", ec));
        std::filesystem::path absolute = std::filesystem::absolute(path_, ec);
        if (ec) {
            why = ec.message();
            return Opened::Unavailable;
        }
        const std::string uri = fileAddress(absolute) + (hasLog ? "" : "?immutable=1");
        int rc = sqlite3_open_v2(
            uri.c_str(), &db_,
            SQLITE_OPEN_READONLY | SQLITE_OPEN_URI | SQLITE_OPEN_NOMUTEX | SQLITE_OPEN_NOFOLLOW, nullptr);
        if (rc != SQLITE_OK) return failed(rc, why);
        if (const Opened checked = checkIntegrity(why); checked != Opened::Ok) return checked;
        if (!prepare(get_, "SELECT value FROM prefs WHERE key = ?1")) {
            why = sqlite3_errmsg(db_);
            return Opened::Unavailable;
        }
        const Opened loaded = load(why);
        if (loaded != Opened::Ok) return Opened::Unavailable;
        Log::warning("settings store " + path_.string() +
                     " is read-only: its settings are used, and changes last for this run only");
        return Opened::Ok;
    }

    // Sets the new connection up and reads the file for the first time: a file that is not a
    // database, or is damaged, is Broken.
    Opened checkIntegrity(std::string& why) {
        sqlite3_extended_result_codes(db_, 1);
        sqlite3_busy_timeout(db_, 1000);
        // Until the file is accepted, closing must leave it and its log exactly as found: by default
        // SQLite would checkpoint a -wal file into it and delete the log on close.
        leaveFilesAsTheyAreOnClose(true);

        // The first statement reads the file: a file that is not a database fails here.
        sqlite3_stmt* check = nullptr;
        int rc = sqlite3_prepare_v2(db_, "PRAGMA integrity_check", -1, &check, nullptr);
        if (rc != SQLITE_OK) return failed(rc, why);
        std::string verdict;
        int rows = 0;
        while ((rc = sqlite3_step(check)) == SQLITE_ROW) {
            if (rows++ == 0) verdict = reinterpret_cast<const char*>(sqlite3_column_text(check, 0));
        }
        sqlite3_finalize(check);
        if (rc != SQLITE_DONE) return failed(rc, why);
        if (rows != 1 || verdict != "ok") {
            why = "integrity check: " + verdict;
            return Opened::Broken;
        }
        return Opened::Ok;
    }

    // The store and its companions are plain files or absent; false, with why, when one is a link,
    // a folder, a pipe or a device.
    bool plainFiles(std::string& why) const {
        for (const char* suffix : {"", "-wal", "-shm", "-journal"}) {
            const std::filesystem::path file = path_.string() + suffix;
            std::error_code ec;
            const auto status = std::filesystem::symlink_status(file, ec);
            if (ec || status.type() == std::filesystem::file_type::not_found ||
                status.type() == std::filesystem::file_type::regular)
                continue;
            why = file.filename().string() +
                  (status.type() == std::filesystem::file_type::symlink     ? " is a symbolic link"
                   : status.type() == std::filesystem::file_type::directory ? " is a folder"
                                                                            : " is not a plain file");
            return false;
        }
        return true;
    }

    // A column as the store's kinds: an integer beyond 32 bits, a real or a blob (only a file written
    // by something else holds those) is a value of neither kind, which keeps its number if it has one.
    static PrefValue valueOf(sqlite3_stmt* s, int column) {
        switch (sqlite3_column_type(s, column)) {
        case SQLITE_INTEGER: {
            const sqlite3_int64 i = sqlite3_column_int64(s, column);
            if (i >= std::numeric_limits<std::int32_t>::min() &&
                i <= std::numeric_limits<std::int32_t>::max())
                return static_cast<std::int32_t>(i);
            return OtherPrefValue{static_cast<double>(i)};
        }
        case SQLITE_TEXT: {
            const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(s, column));
            return std::string(text, static_cast<size_t>(sqlite3_column_bytes(s, column)));
        }
        case SQLITE_FLOAT:
            return OtherPrefValue{sqlite3_column_double(s, column)};
        default:
            return OtherPrefValue{};
        }
    }

    void leaveFilesAsTheyAreOnClose(bool leave) {
        int flag = leave ? 1 : 0;
        sqlite3_db_config(db_, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, flag, nullptr);
        sqlite3_file_control(db_, "main", SQLITE_FCNTL_PERSIST_WAL, &flag);
    }

    // Reads the whole table into memory.
    Opened load(std::string& why) {
        sqlite3_stmt* all = nullptr;
        int rc = sqlite3_prepare_v2(db_, "SELECT key, value FROM prefs", -1, &all, nullptr);
        if (rc != SQLITE_OK) return failed(rc, why);
        while ((rc = sqlite3_step(all)) == SQLITE_ROW) {
            const auto* keyText = reinterpret_cast<const char*>(sqlite3_column_text(all, 0));
            if (!keyText) continue;
            std::string key(keyText, static_cast<size_t>(sqlite3_column_bytes(all, 0)));
            values_.put(key, valueOf(all, 1));
        }
        sqlite3_finalize(all);
        return rc == SQLITE_DONE ? Opened::Ok : failed(rc, why);
    }

    Opened failed(int rc, std::string& why) {
        why = db_ ? sqlite3_errmsg(db_) : sqlite3_errstr(rc);
        switch (rc & 0xff) {
        // Busy, or a disk that is full, read-only or failing: the file may be whole, so it stays.
        case SQLITE_BUSY:
        case SQLITE_LOCKED:
        case SQLITE_NOMEM:
        case SQLITE_IOERR:
        case SQLITE_FULL:
        case SQLITE_READONLY:
        case SQLITE_PERM:
            return Opened::Unavailable;
        case SQLITE_CANTOPEN: {
            // Nothing there and nothing can be made: there is no file to move aside.
            std::error_code ec;
            return std::filesystem::exists(std::filesystem::symlink_status(path_, ec)) ? Opened::Broken
                                                                                       : Opened::Unavailable;
        }
        default:
            return Opened::Broken;
        }
    }

    void close() {
        for (sqlite3_stmt** s : {&put_, &erase_, &get_, &begin_, &commit_, &rollback_}) {
            sqlite3_finalize(*s);
            *s = nullptr;
        }
        if (db_) sqlite3_close_v2(db_);
        db_ = nullptr;
        wal_ = false;
        values_ = MemoryPrefs{};
    }

    // Renames the file (and its companions) to a dated name that is not yet taken.
    std::filesystem::path moveAside(const Clock& clock, std::string& error) {
        const CivilTime t = toCivil(clock.now());
        const std::string stem = path_.string() + ".broken-" + std::to_string(t.year) + twoDigits(t.month) +
                                 twoDigits(t.day) + "-" + twoDigits(t.hour) + twoDigits(t.minute) +
                                 twoDigits(t.second);
        std::filesystem::path aside;
        for (int n = 1;; ++n) {
            aside = n == 1 ? stem : stem + "-" + std::to_string(n);
            const int err = renameNoReplace(path_, aside);
            if (err == 0) break;
            if (err != EEXIST || n == 1000) {
                error = std::strerror(err);
                return {};
            }
        }
        // A log or journal left beside a fresh file would be replayed into it, so they go along.
        for (const char* companion : {"-wal", "-shm", "-journal"}) {
            const std::filesystem::path from = path_.string() + companion;
            std::error_code ec;
            if (!std::filesystem::exists(std::filesystem::symlink_status(from, ec))) continue;
            if (const int err = renameNoReplace(from, aside.string() + companion); err != 0) {
                error = "moved the file to " + aside.string() + " but not its " + companion +
                        " file: " + std::strerror(err);
                return {};
            }
        }
        return aside;
    }

    bool exec(const char* sql, std::string* firstValue = nullptr) {
        sqlite3_stmt* s = nullptr;
        if (sqlite3_prepare_v2(db_, sql, -1, &s, nullptr) != SQLITE_OK) return false;
        int rc = 0;
        while ((rc = sqlite3_step(s)) == SQLITE_ROW)
            if (firstValue && firstValue->empty()) {
                const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(s, 0));
                if (text) *firstValue = text;
            }
        sqlite3_finalize(s);
        return rc == SQLITE_DONE;
    }

    bool prepare(sqlite3_stmt*& s, const char* sql) {
        return sqlite3_prepare_v3(db_, sql, -1, SQLITE_PREPARE_PERSISTENT, &s, nullptr) == SQLITE_OK;
    }

    // Steps a prepared statement to its end and makes it ready for the next use.
    bool run(sqlite3_stmt* s) {
        const int rc = sqlite3_step(s);
        if (rc != SQLITE_DONE) lastError_ = sqlite3_errmsg(db_);
        sqlite3_reset(s);
        sqlite3_clear_bindings(s);
        return rc == SQLITE_DONE;
    }

    // Writes one key to the file (value null: deletes it).
    bool store(std::string_view key, const PrefValue* value) {
        sqlite3_stmt* s = value ? put_ : erase_;
        sqlite3_bind_text64(s, 1, bytes(key), key.size(), SQLITE_STATIC, SQLITE_UTF8);
        if (value) {
            if (const auto* i = std::get_if<std::int32_t>(value)) {
                sqlite3_bind_int(s, 2, *i);
            } else if (const auto* text = std::get_if<std::string>(value)) {
                if (sqlite3_bind_text64(s, 2, bytes(*text), text->size(), SQLITE_STATIC, SQLITE_UTF8) !=
                    SQLITE_OK) {
                    lastError_ = sqlite3_errmsg(db_);
                    sqlite3_reset(s);
                    sqlite3_clear_bindings(s);
                    return false;
                }
            } else {
                sqlite3_clear_bindings(s);
                return true; // a value of neither kind is never written from here
            }
        }
        return run(s);
    }

    // Writes every key whose last write failed, all in one transaction.
    void saveUnsaved() {
        if (!run(begin_)) return;
        bool ok = true;
        for (const std::string& key : unsaved_) {
            const PrefValue* v = values_.find(key);
            if (!(ok = store(key, v))) break;
        }
        if (ok && run(commit_)) {
            logged_ = true;
            unsaved_.clear();
            return;
        }
        if (!sqlite3_get_autocommit(db_)) run(rollback_);
    }

    std::filesystem::path path_;
    std::filesystem::path movedAside_;
    bool unreadable_ = false; // the file found at open could not be used
    bool readOnly_ = false;   // the file is read as it is; writes last for this run
    sqlite3* db_ = nullptr;
    bool wal_ = false;
    sqlite3_stmt* put_ = nullptr;
    sqlite3_stmt* erase_ = nullptr;
    sqlite3_stmt* get_ = nullptr;
    sqlite3_stmt* begin_ = nullptr;
    sqlite3_stmt* commit_ = nullptr;
    sqlite3_stmt* rollback_ = nullptr;

    MemoryPrefs values_;                         // every key, as the game last wrote it
    std::set<std::string, std::less<>> unsaved_; // keys whose last write did not reach the file
    int depth_ = 0;                              // transactions open
    bool logged_ = false;                        // commits in the log since the last checkpoint
    std::set<std::string, std::less<>> batchKeys_;
    bool batchFailed_ = false;
    std::string lastError_;
};

SqlitePrefs::SqlitePrefs(const std::filesystem::path& dataDir, const Clock* clock)
    : impl_(std::make_unique<Impl>(dataDir, clock ? *clock : systemClock())) {}

SqlitePrefs::~SqlitePrefs() = default;

std::int32_t SqlitePrefs::getInt(std::string_view key, std::int32_t fallback) const {
    return impl_->values().getInt(key, fallback);
}
std::string SqlitePrefs::getString(std::string_view key, std::string_view fallback) const {
    return impl_->values().getString(key, fallback);
}
std::optional<double> SqlitePrefs::getNumber(std::string_view key) const {
    return impl_->values().getNumber(key);
}
bool SqlitePrefs::hasKey(std::string_view key) const {
    return impl_->values().hasKey(key);
}

void SqlitePrefs::setInt(std::string_view key, std::int32_t value) {
    impl_->write(key, value);
}
void SqlitePrefs::setString(std::string_view key, std::string_view value) {
    impl_->write(key, std::string(value));
}
void SqlitePrefs::deleteKey(std::string_view key) {
    impl_->write(key, std::nullopt);
}
void SqlitePrefs::flush() {
    impl_->flush();
}
void SqlitePrefs::transaction(const std::function<void()>& fn) {
    impl_->transaction(fn);
}
PrefsHealth SqlitePrefs::health() const {
    return impl_->health();
}
bool SqlitePrefs::readStored(std::string_view key, PrefValue& value, std::string& why) const {
    return impl_->readStored(key, value, why);
}

const std::filesystem::path& SqlitePrefs::file() const {
    return impl_->path();
}
bool SqlitePrefs::onDisk() const {
    return impl_->onDisk();
}
const std::filesystem::path& SqlitePrefs::movedAside() const {
    return impl_->movedAside();
}

} // namespace pp
