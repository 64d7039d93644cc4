/*
 * Keeps pictures as files in a folder, with one SQLite row each, joined by the file name in the
 * row. Keeping runs in three steps: reserve() picks a number, the maker writes the PNG, and
 * insertRow() lists it. In the background the entry waits in the pending list between the last two
 * steps, and settle() must be called to finish it. A null connection marks an album that is not
 * usable. Methods that return a string give the reason for a failure, and an empty one means
 * success.
 */
#include "platform/album_store.h"

#include "platform/log.h"
#include "platform/picture_maker.h"
#include "platform/sqlite_prefs.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <ctime>
#include <future>
#include <set>
#include <sqlite3.h>

namespace pp {

namespace {
// The order is shared: read() takes these by index from 0 and insertRow() binds them from ?1, so a
// new column means changing both, and the CREATE TABLE too.
constexpr const char* columns =
    "id, time, mode, shape, v0, v1, v2, v3, v4, o0, o1, o2, o3, o4, who, verdict, coins, file";

std::string utcNow() {
    std::time_t now = std::time(nullptr);
    std::tm tm{};
    gmtime_r(&now, &tm);
    char text[32];
    std::strftime(text, sizeof text, "%Y-%m-%dT%H:%M:%SZ", &tm);
    return text;
}

// SQLite hands back a null pointer for a NULL value, which "who" may hold, and a std::string
// cannot be built from one.
std::string text(sqlite3_stmt* s, int column) {
    const unsigned char* t = sqlite3_column_text(s, column);
    return t ? reinterpret_cast<const char*>(t) : "";
}

// A picture's name: the number, four digits at least ("0007.png").
std::string fileNameOf(std::int64_t number) {
    char name[32];
    std::snprintf(name, sizeof name, "%04lld.png", static_cast<long long>(number));
    return name;
}
} // namespace

class AlbumStore::Impl {
public:
    sqlite3* db = nullptr;
    std::filesystem::path folder;
    // Pictures being written on a worker thread; each row follows once its file is in place.
    struct Pending {
        // A copy taken when the picture was handed over. The row is written from it, so later
        // changes must be made here, as addCoins() does.
        AlbumEntry entry;
        std::future<std::string> written;
    };
    std::vector<Pending> pending;

    ~Impl() {
        if (db) sqlite3_close(db);
    }

    // A statement prepared for one use; finalised by the holder.
    struct Statement {
        // Stays null when preparing fails. Holders are locals, so each statement is finalised
        // before the connection closes; SQLite refuses to close while one is open.
        sqlite3_stmt* s = nullptr;
        ~Statement() {
            if (s) sqlite3_finalize(s);
        }
    };
    bool prepare(Statement& st, const std::string& sql) const {
        if (sqlite3_prepare_v2(db, sql.c_str(), -1, &st.s, nullptr) == SQLITE_OK) return true;
        Log::error("the album cannot be read: " + std::string(sqlite3_errmsg(db)));
        return false;
    }
    AlbumEntry read(sqlite3_stmt* s) const {
        AlbumEntry e;
        e.id = sqlite3_column_int64(s, 0);
        e.time = text(s, 1);
        e.mode = text(s, 2);
        e.shape = sqlite3_column_int(s, 3);
        // The two groups of five lie one after the other: for i = 2, v2 is column 6 and o2 is
        // column 11.
        for (int i = 0; i < 5; ++i) {
            e.values[static_cast<size_t>(i)] = sqlite3_column_int(s, 4 + i);
            e.order[static_cast<size_t>(i)] = sqlite3_column_int(s, 9 + i);
        }
        e.who = text(s, 14);
        e.verdict = sqlite3_column_int(s, 15);
        e.coins = sqlite3_column_int(s, 16);
        e.file = text(s, 17);
        return e;
    }
    // Binds a to ?1, and b to ?2 only when the clause has one. An album that is not usable gives
    // an empty list, and an error while stepping ends the list at the rows read so far.
    std::vector<AlbumEntry> select(const std::string& where, std::int64_t a, std::int64_t b) const {
        std::vector<AlbumEntry> out;
        Statement st;
        if (!db || !prepare(st, std::string("SELECT ") + columns + " FROM album " + where)) return out;
        sqlite3_bind_int64(st.s, 1, a);
        if (where.find("?2") != std::string::npos) sqlite3_bind_int64(st.s, 2, b);
        while (sqlite3_step(st.s) == SQLITE_ROW)
            out.push_back(read(st.s));
        return out;
    }
    bool exec(const char* sql) const { return sqlite3_exec(db, sql, nullptr, nullptr, nullptr) == SQLITE_OK; }
};

AlbumStore::AlbumStore(const std::filesystem::path& dataDir) : impl_(std::make_unique<Impl>()) {
    if (dataDir.empty()) return; // the settings live in memory: nothing is kept on disk
    impl_->folder = dataDir / folderName;
    std::error_code ec;
    std::filesystem::create_directories(impl_->folder, ec);
    const std::filesystem::path file = dataDir / SqlitePrefs::fileName;
    // NOFOLLOW makes SQLite refuse a database path that is a symbolic link. The folder gets the
    // same treatment below, where symlink_status looks at the link itself and not at its target.
    const int flags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOFOLLOW;
    if (ec || !std::filesystem::is_directory(std::filesystem::symlink_status(impl_->folder)) ||
        sqlite3_open_v2(file.c_str(), &impl_->db, flags, nullptr) != SQLITE_OK) {
        Log::warning("the album cannot be kept in " + dataDir.string() + "; pouches made now are not kept");
        // SQLite usually gives a handle even when opening fails, and it has to be closed as well.
        // Setting it to null is what makes usable() false.
        if (impl_->db) sqlite3_close(impl_->db);
        impl_->db = nullptr;
        return;
    }
    // The settings use the same file through another connection. A statement that finds it locked
    // retries for up to 1000 ms before it fails.
    sqlite3_busy_timeout(impl_->db, 1000);
    if (!impl_->exec("CREATE TABLE IF NOT EXISTS album (id INTEGER PRIMARY KEY, time TEXT NOT NULL, "
                     "mode TEXT NOT NULL, shape INTEGER, v0 INTEGER, v1 INTEGER, v2 INTEGER, v3 INTEGER, "
                     "v4 INTEGER, o0 INTEGER, o1 INTEGER, o2 INTEGER, o3 INTEGER, o4 INTEGER, who TEXT, "
                     "verdict INTEGER, coins INTEGER, file TEXT NOT NULL UNIQUE)")) {
        Log::warning("the album's table cannot be made (" + std::string(sqlite3_errmsg(impl_->db)) +
                     "); pouches made now are not kept");
        sqlite3_close(impl_->db);
        impl_->db = nullptr;
        return;
    }
    // Runs while nothing is pending: repair() goes by rows alone, and a picture still waiting for
    // its row would look like a stray file.
    repair();
}

// The rows must be written here, while impl_ still holds the open connection. onFailed may be
// called as well, so whatever it refers to must still exist.
AlbumStore::~AlbumStore() {
    settle(true); // a closing game keeps what it was writing
}

bool AlbumStore::usable() const {
    return impl_->db != nullptr;
}

const std::filesystem::path& AlbumStore::folder() const {
    return impl_->folder;
}

std::string AlbumStore::reserve(AlbumEntry& entry) {
    if (!impl_->db) return "the album cannot be written";
    // The next number whose file is free, past those still being written (a file left by a crash
    // was removed at open, but a name is never reused over a file).
    std::int64_t number = 1;
    {
        Impl::Statement st;
        // MAX over an empty table is NULL, so COALESCE makes the first number 1.
        if (!impl_->prepare(st, "SELECT COALESCE(MAX(id), 0) + 1 FROM album"))
            return "the album cannot be read";
        if (sqlite3_step(st.s) == SQLITE_ROW) number = sqlite3_column_int64(st.s, 0);
    }
    // Pending pictures have no row yet, and perhaps no file either, so neither of the other checks
    // sees them. With rows up to 7 and number 8 pending, the next is 9.
    for (const Impl::Pending& p : impl_->pending)
        number = std::max(number, p.entry.id + 1);
    std::error_code ec;
    while (std::filesystem::exists(std::filesystem::symlink_status(impl_->folder / fileNameOf(number), ec)))
        ++number;
    entry.id = number;
    entry.file = fileNameOf(number);
    if (entry.time.empty()) entry.time = utcNow();
    return {};
}

// Needs an open connection and the picture already in place. On failure it deletes that picture,
// so the caller has nothing to clean up.
std::string AlbumStore::insertRow(const AlbumEntry& entry) {
    const std::filesystem::path path = picturePath(entry);
    std::error_code ec;
    Impl::Statement st;
    if (!impl_->prepare(st, "INSERT INTO album (" + std::string(columns) +
                                ") VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8, ?9, ?10, ?11, ?12, ?13, ?14, ?15, "
                                "?16, ?17, ?18)")) {
        std::filesystem::remove(path, ec);
        return "the album cannot be written";
    }
    sqlite3_bind_int64(st.s, 1, entry.id);
    sqlite3_bind_text(st.s, 2, entry.time.c_str(), -1, SQLITE_TRANSIENT);
    sqlite3_bind_text(st.s, 3, entry.mode.c_str(), -1, SQLITE_TRANSIENT);
    sqlite3_bind_int(st.s, 4, entry.shape);
    // Bound parameters count from 1, one more than the indexes in read(): i = 0 fills ?5 (v0) and
    // ?10 (o0).
    for (int i = 0; i < 5; ++i) {
        sqlite3_bind_int(st.s, 5 + i, entry.values[static_cast<size_t>(i)]);
        sqlite3_bind_int(st.s, 10 + i, entry.order[static_cast<size_t>(i)]);
    }
    sqlite3_bind_text(st.s, 15, entry.who.c_str(), -1, SQLITE_TRANSIENT);
    sqlite3_bind_int(st.s, 16, entry.verdict);
    sqlite3_bind_int(st.s, 17, entry.coins);
    sqlite3_bind_text(st.s, 18, entry.file.c_str(), -1, SQLITE_TRANSIENT);
    // A duplicate id or file name is refused here, by the primary key and the UNIQUE column.
    if (sqlite3_step(st.s) != SQLITE_DONE) {
        std::string why = sqlite3_errmsg(impl_->db);
        std::filesystem::remove(path, ec); // no file without its row
        return "the album's row cannot be written (" + why + ")";
    }
    return {};
}

std::string AlbumStore::keep(const PixelImage& picture, PictureMaker& maker, AlbumEntry& entry) {
    if (picture.empty() || !picture.valid()) return "there is no picture to keep";
    if (std::string why = reserve(entry); !why.empty()) return why;
    if (std::string why = maker.writePng(picture, picturePath(entry)); !why.empty()) return why;
    return insertRow(entry);
}

std::string AlbumStore::keepInBackground(PixelImage picture, PictureMaker& maker, AlbumEntry& entry) {
    if (picture.empty() || !picture.valid()) return "there is no picture to keep";
    if (std::string why = reserve(entry); !why.empty()) return why;
    const std::filesystem::path path = picturePath(entry);
    // launch::async is needed: under the default policy the task could be deferred, wait_for()
    // would never report it ready, and settle(false) would pass it by each time. The worker gets
    // its own path and picture and touches neither the connection nor the pending list.
    impl_->pending.push_back({entry, std::async(std::launch::async, [&maker, path, p = std::move(picture)] {
                                  return maker.writePng(p, path);
                              })});
    return {};
}

// Pictures are taken as they finish, not strictly in the order they were kept. The index moves on
// only past one still being written, since erasing brings the next one into the same place.
void AlbumStore::settle(bool wait) {
    auto& pending = impl_->pending;
    for (size_t i = 0; i < pending.size();) {
        Impl::Pending& p = pending[i];
        if (!wait && p.written.wait_for(std::chrono::seconds(0)) != std::future_status::ready) {
            ++i;
            continue;
        }
        // Blocks until the worker is done, which happens only when wait is true; otherwise the
        // check above has found it ready.
        std::string why = p.written.get();
        if (why.empty()) why = insertRow(p.entry);
        // From here p no longer refers to this picture. Erasing before the handler runs means the
        // handler finds a list without it and may keep another picture.
        pending.erase(pending.begin() + static_cast<std::ptrdiff_t>(i));
        if (!why.empty() && onFailed) onFailed(why);
    }
}

bool AlbumStore::pending() const {
    return !impl_->pending.empty();
}

std::vector<AlbumEntry> AlbumStore::entries(std::size_t offset, std::size_t count) const {
    // SQLite takes signed 64-bit numbers, and the default SIZE_MAX would turn negative in the
    // cast, so it is capped. entries(10, 5) binds offset 10 and limit 5, giving the 11th to 15th
    // newest; pending pictures are not among them.
    const auto limit =
        count > static_cast<std::size_t>(INT64_MAX) ? INT64_MAX : static_cast<std::int64_t>(count);
    return impl_->select("ORDER BY id DESC LIMIT ?2 OFFSET ?1", static_cast<std::int64_t>(offset), limit);
}

std::size_t AlbumStore::size() const {
    if (!impl_->db) return 0;
    Impl::Statement st;
    if (!impl_->prepare(st, "SELECT COUNT(*) FROM album") || sqlite3_step(st.s) != SQLITE_ROW) return 0;
    return static_cast<std::size_t>(sqlite3_column_int64(st.s, 0));
}

std::optional<AlbumEntry> AlbumStore::find(std::int64_t id) const {
    auto found = impl_->select("WHERE id = ?1", id, 0);
    if (found.empty()) return std::nullopt;
    return found.front();
}

bool AlbumStore::remove(std::int64_t id) {
    // Read first because the file name is lost with the row. This also covers an album that is not
    // usable and a picture still pending: neither is found, so the result is false.
    std::optional<AlbumEntry> e = find(id);
    if (!e) return false;
    Impl::Statement st;
    if (!impl_->prepare(st, "DELETE FROM album WHERE id = ?1")) return false;
    sqlite3_bind_int64(st.s, 1, id);
    if (sqlite3_step(st.s) != SQLITE_DONE) {
        Log::error("a pouch cannot be removed from the album: " + std::string(sqlite3_errmsg(impl_->db)));
        return false;
    }
    std::error_code ec;
    // remove() also returns false, with no error set, when the file was already gone; only a real
    // error is worth the warning.
    if (!std::filesystem::remove(picturePath(*e), ec) && ec)
        Log::warning("the picture " + picturePath(*e).string() + " cannot be removed (" + ec.message() +
                     "); it goes at the next start");
    return true;
}

void AlbumStore::addCoins(std::int64_t id, int coins) {
    // A pending picture has no row to update, so the sum goes into the waiting entry: 20 coins and
    // 5 more are inserted later as 25. An id found nowhere changes nothing.
    for (Impl::Pending& p : impl_->pending)
        if (p.entry.id == id) {
            p.entry.coins += coins;
            return;
        }
    Impl::Statement st;
    if (!impl_->db || !impl_->prepare(st, "UPDATE album SET coins = coins + ?2 WHERE id = ?1")) return;
    sqlite3_bind_int64(st.s, 1, id);
    sqlite3_bind_int64(st.s, 2, coins);
    sqlite3_step(st.s);
}

AlbumStore::Repaired AlbumStore::repair() {
    Repaired r;
    if (!impl_->db) return r;
    std::error_code ec;
    std::set<std::string> listed;
    // entries() returns a finished list, so deleting rows inside the loop does not disturb a
    // running query.
    for (const AlbumEntry& e : entries()) {
        const auto status = std::filesystem::symlink_status(picturePath(e), ec);
        // A name with a slash could point outside the album folder. Such a row is dropped, and the
        // file it names is left alone.
        if (std::filesystem::is_regular_file(status) && e.file.find('/') == std::string::npos) {
            listed.insert(e.file);
            continue;
        }
        Log::warning("the album's pouch " + std::to_string(e.id) + " has no picture " + e.file +
                     "; its row is dropped");
        Impl::Statement st;
        if (impl_->prepare(st, "DELETE FROM album WHERE id = ?1")) {
            sqlite3_bind_int64(st.s, 1, e.id);
            if (sqlite3_step(st.s) == SQLITE_DONE) ++r.rowsDropped;
        }
    }
    for (const auto& item : std::filesystem::directory_iterator(impl_->folder, ec)) {
        const std::string name = item.path().filename().string();
        if (listed.count(name)) continue;
        // Only what the album writes: its pictures and their half-written temporary files.
        const bool ours =
            item.path().extension() == ".png" || (name[0] == '.' && name.find(".png.") != std::string::npos);
        if (!ours || !item.is_regular_file(ec)) continue;
        Log::warning("the album's picture " + item.path().string() + " has no row; it is removed");
        if (std::filesystem::remove(item.path(), ec)) ++r.filesRemoved;
    }
    return r;
}

} // namespace pp
