// The SQLite store's own duties: where its file lives, what happens to a file it cannot use, and a
// write that fails on disk.
#include "platform/log.h"
#include "platform/sqlite_prefs.h"
#include "support/file_size_cap.h"
#include "support/read_only.h"
#include "support/temp_folder.h"

#include <filesystem>
#include <fstream>
#include <functional>
#include <gtest/gtest.h>
#include <optional>
#include <sqlite3.h>
#include <stdexcept>
#include <stdlib.h>
#include <string>
#include <sys/stat.h>

namespace pp {
namespace {

using test::FileSizeCap;
using test::TempFolder;

namespace fs = std::filesystem;

std::string readFile(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

void writeFile(const fs::path& p, const std::string& bytes) {
    std::ofstream out(p, std::ios::binary | std::ios::trunc);
    out << bytes;
}

// Runs SQL on a database file with SQLite directly, as another program would.
void runSql(const fs::path& file, const char* sql) {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
    char* error = nullptr;
    EXPECT_EQ(sqlite3_exec(db, sql, nullptr, nullptr, &error), SQLITE_OK) << (error ? error : "");
    sqlite3_free(error);
    sqlite3_close(db);
}

bool someLineNames(const LogCapture& log, const std::string& a, const std::string& b) {
    for (const auto& [level, line] : log.lines)
        if (line.find(a) != std::string::npos && line.find(b) != std::string::npos) return true;
    return false;
}

// Sets an environment variable (or clears it, for nullopt) while it lives.
class ScopedEnv {
public:
    ScopedEnv(const char* name, std::optional<std::string> value) : name_(name) {
        if (const char* old = getenv(name)) old_ = old;
        if (value)
            setenv(name, value->c_str(), 1);
        else
            unsetenv(name);
    }
    ~ScopedEnv() {
        if (old_)
            setenv(name_, old_->c_str(), 1);
        else
            unsetenv(name_);
    }

private:
    const char* name_;
    std::optional<std::string> old_;
};

TEST(SqlitePrefsPlace, DataDirFollowsXdgDataHomeElseHome) {
    struct Case {
        std::optional<std::string> dataHome;
        const char* expected;
    } cases[] = {
        {"/data/home", "/data/home/an-app"},
        {std::nullopt, "/home/ada/.local/share/an-app"},
        {"", "/home/ada/.local/share/an-app"},
        {"relative/dir", "/home/ada/.local/share/an-app"}, // only an absolute path counts
    };
    ScopedEnv home("HOME", "/home/ada");
    for (const Case& c : cases) {
        ScopedEnv dataHome("XDG_DATA_HOME", c.dataHome);
        EXPECT_EQ(defaultDataDir("an-app"), fs::path(c.expected)) << c.dataHome.value_or("(unset)");
    }
}

TEST(SqlitePrefsPlace, CreatesItsFolderAndFile) {
    TempFolder folder;
    const fs::path dir = folder.path / "deep" / "pouch-parlor";
    SqlitePrefs prefs(dir);
    prefs.setInt("Val", 1);
    EXPECT_TRUE(prefs.onDisk());
    EXPECT_EQ(prefs.file(), dir / "prefs.sqlite3");
    EXPECT_TRUE(fs::is_regular_file(dir / "prefs.sqlite3"));
}

TEST(SqlitePrefsRecovery, AnUnusableFileIsMovedAsideUnderADatedNameAndKept) {
    struct Case {
        const char* name;
        std::function<void(const fs::path& file)> spoil;
    } cases[] = {
        {"garbage bytes",
         [](const fs::path& file) { writeFile(file, std::string(5000, '\x9c') + "not a database"); }},
        {"damaged page",
         [](const fs::path& file) {
             {
                 SqlitePrefs good(file.parent_path());
                 for (int i = 0; i < 50; ++i) {
                     std::string key = "P"; // not "P" + to_string: GCC 12 warns falsely on that (-Wrestrict)
                     key += std::to_string(i);
                     good.setInt(key, i);
                 }
             }
             std::string bytes = readFile(file);
             ASSERT_GE(bytes.size(), 8192u);
             bytes.replace(4096, 4096, 4096, '\xab'); // the table's page; the header stays good
             writeFile(file, bytes);
         }},
        {"another program's table",
         [](const fs::path& file) {
             runSql(file,
                    "CREATE TABLE prefs (name TEXT, amount REAL); INSERT INTO prefs VALUES ('a', 1.5);");
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempFolder folder;
        const fs::path file = folder.path / "prefs.sqlite3";
        c.spoil(file);
        writeFile(folder.path / "prefs.sqlite3-wal", "a log that belongs to the spoilt file");
        // The dated name is taken already: the move must neither replace it nor fail.
        const std::string stamp = file.string() + ".broken-20261222-203300";
        writeFile(stamp, "an earlier broken store");
        const std::string spoilt = readFile(file);

        ManualClock clock(Moment{1797971580}); // 2026-12-22 20:33:00 UTC
        LogCapture log;
        {
            SqlitePrefs prefs(folder.path, &clock);
            EXPECT_TRUE(prefs.onDisk());
            EXPECT_EQ(prefs.movedAside(), fs::path(stamp + "-2"));
            EXPECT_TRUE(someLineNames(log, file.string() + " ", stamp + "-2"));
            EXPECT_FALSE(prefs.hasKey("P1"));
            prefs.setInt("CoinCounter", 40);
        }
        EXPECT_EQ(readFile(stamp + "-2"), spoilt);
        EXPECT_EQ(readFile(stamp + "-2-wal"), "a log that belongs to the spoilt file");
        EXPECT_EQ(readFile(stamp), "an earlier broken store");
        EXPECT_EQ(SqlitePrefs(folder.path).getInt("CoinCounter", 0), 40); // the fresh store works
    }
}

TEST(SqlitePrefsRecovery, AFolderThatCannotBeMadeKeepsSettingsForTheRun) {
    TempFolder folder;
    writeFile(folder.path / "file", "a file where the folder should be");
    const fs::path dir = folder.path / "file" / "pouch-parlor";
    LogCapture log;
    SqlitePrefs prefs(dir);
    EXPECT_FALSE(prefs.onDisk());
    EXPECT_TRUE(log.contains((dir / "prefs.sqlite3").string()));
    prefs.setInt("CoinCounter", 5);
    EXPECT_EQ(prefs.getInt("CoinCounter", 0), 5);
    EXPECT_TRUE(fs::is_regular_file(folder.path / "file")); // nothing was moved or replaced
}

TEST(SqlitePrefsRecovery, ValuesOfNeitherKindReadAsTheDefault) {
    TempFolder folder;
    runSql(folder.path / "prefs.sqlite3",
           "CREATE TABLE prefs (key TEXT PRIMARY KEY NOT NULL, value) WITHOUT ROWID;"
           "INSERT INTO prefs VALUES ('real', 1.5), ('blob', x'00ff'), ('big', 1099511627776),"
           "  ('belowMin', -2147483649), ('min', -2147483648), ('text', '12'), ('null', NULL);");
    SqlitePrefs prefs(folder.path);
    for (const char* key : {"real", "blob", "big", "belowMin", "null"}) {
        EXPECT_TRUE(prefs.hasKey(key)) << key;
        EXPECT_EQ(prefs.getInt(key, -7), -7) << key;
        EXPECT_EQ(prefs.getString(key, "none"), "none") << key;
    }
    EXPECT_EQ(prefs.getInt("min", 0), -2147483648);
    EXPECT_EQ(prefs.getString("text", ""), "12");
    EXPECT_EQ(prefs.getInt("text", 0), 0);
    // Read as a number, each is what was saved, whatever its kind.
    const std::pair<const char*, std::optional<double>> numbers[] = {
        {"real", 1.5},  {"big", 1099511627776.0}, {"belowMin", -2147483649.0}, {"min", -2147483648.0},
        {"text", 12.0}, {"blob", std::nullopt},   {"null", std::nullopt},      {"missing", std::nullopt}};
    for (const auto& [key, number] : numbers)
        EXPECT_EQ(prefs.getNumber(key), number) << key;
}

TEST(SqlitePrefsRecovery, AWriteThatFailsOnDiskIsLoggedReadsBackAndIsSavedAtTheNextFlush) {
    TempFolder folder;
    const std::string big(200000, 'x'); // more than the log file holds, so writing it must grow a file
    {
        SqlitePrefs prefs(folder.path);
        prefs.setInt("CoinCounter", 10);
        {
            FileSizeCap full;
            LogCapture log;
            prefs.setString("RandomName", big);
            EXPECT_TRUE(log.contains("RandomName"));
            prefs.transaction([&] {
                prefs.setString("P0", big);
                prefs.setInt("P1", 3);
                prefs.setInt("ListLength", 2);
            });
            EXPECT_EQ(log.lines.size(), 2u);
            EXPECT_EQ(prefs.getString("RandomName", ""), big);
            EXPECT_EQ(prefs.getInt("ListLength", 0), 2);
            EXPECT_EQ(prefs.getInt("CoinCounter", 0), 10);
        }
        {
            SqlitePrefs meanwhile(folder.path); // what a crash now would leave
            EXPECT_FALSE(meanwhile.hasKey("RandomName"));
            EXPECT_FALSE(meanwhile.hasKey("P1"));
            EXPECT_EQ(meanwhile.getInt("CoinCounter", 0), 10);
        }
        prefs.flush(); // the disk has room again
    }
    SqlitePrefs reopened(folder.path);
    EXPECT_EQ(reopened.getString("RandomName", ""), big);
    EXPECT_EQ(reopened.getString("P0", ""), big);
    EXPECT_EQ(reopened.getInt("P1", 0), 3);
    EXPECT_EQ(reopened.getInt("ListLength", 0), 2);
}

} // namespace
} // namespace pp

namespace pp {
namespace {

// The store is a plain file in its folder: a link there would send every write wherever it points,
// and a pipe would hang the open. Each is moved aside as a damaged file is (a link moves itself,
// never what it points to), and a fresh file takes its place.
TEST(SqlitePrefsRecovery, AStoreThatIsNoPlainFileIsMovedAsideAndWhatItPointsToIsUntouched) {
    struct Case {
        const char* name;
        const char* file; // what is planted, in the data folder
        std::function<void(const fs::path& planted, const fs::path& outside)> plant;
    } cases[] = {
        {"a link to another store", "prefs.sqlite3",
         [](const fs::path& planted, const fs::path& outside) { fs::create_symlink(outside, planted); }},
        {"a link as its log", "prefs.sqlite3-wal",
         [](const fs::path& planted, const fs::path& outside) {
             SqlitePrefs(planted.parent_path()).setInt("Sound", 1);
             fs::create_symlink(outside, planted);
         }},
        {"a pipe", "prefs.sqlite3",
         [](const fs::path& planted, const fs::path&) { mkfifo(planted.c_str(), 0600); }},
        {"a folder", "prefs.sqlite3",
         [](const fs::path& planted, const fs::path&) { fs::create_directory(planted); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempFolder elsewhere, folder;
        const fs::path outside = elsewhere.path / "prefs.sqlite3";
        SqlitePrefs(elsewhere.path).setInt("CoinCounter", 99);
        const std::string before = readFile(outside);
        const fs::path planted = folder.path / c.file;
        c.plant(planted, outside);
        const fs::file_type kind = fs::symlink_status(planted).type();

        LogCapture log;
        {
            SqlitePrefs prefs(folder.path);
            EXPECT_TRUE(prefs.health().unreadable);
            EXPECT_TRUE(prefs.health().saving);
            EXPECT_FALSE(prefs.hasKey("CoinCounter"));
            EXPECT_TRUE(log.contains(c.file));
            ASSERT_FALSE(prefs.movedAside().empty());
            std::string aside = prefs.movedAside().string();
            if (std::string(c.file) != "prefs.sqlite3") aside += "-wal";
            EXPECT_EQ(fs::symlink_status(aside).type(), kind) << "moved as it was";
            prefs.setInt("CoinCounter", 5);
        }
        EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(folder.path / "prefs.sqlite3")));
        EXPECT_EQ(SqlitePrefs(folder.path).getInt("CoinCounter", 0), 5);
        EXPECT_EQ(readFile(outside), before);
        EXPECT_EQ(SqlitePrefs(elsewhere.path).getInt("CoinCounter", 0), 99);
    }
}

// health() and readStored() tell what really reaches the disk, whatever the copy in memory holds.
TEST(SqlitePrefsRecovery, HealthAndTheFileItselfTellWhatIsSaved) {
    auto stored = [](const SqlitePrefs& prefs, const char* key) {
        PrefValue v;
        std::string why;
        if (!prefs.readStored(key, v, why)) return "none: " + why;
        return std::to_string(std::get<std::int32_t>(v));
    };
    TempFolder folder;
    SqlitePrefs prefs(folder.path);
    prefs.setInt("CoinCounter", 5);
    EXPECT_FALSE(prefs.health().unreadable);
    EXPECT_TRUE(prefs.health().saving);
    EXPECT_EQ(stored(prefs, "CoinCounter"), "5");
    {
        FileSizeCap full;
        LogCapture log;
        prefs.setString("RandomName", std::string(200000, 'x')); // grows the log, so it fails
        prefs.setInt("CoinCounter", 7);
        EXPECT_FALSE(prefs.health().saving);
        EXPECT_EQ(prefs.getInt("CoinCounter", 0), 7);
        EXPECT_EQ(stored(prefs, "CoinCounter"), "5");
        EXPECT_EQ(stored(prefs, "RandomName"), "none: it is not in the store on disk");
    }
    prefs.flush(); // room again: the failed writes go in
    EXPECT_TRUE(prefs.health().saving);
    EXPECT_EQ(stored(prefs, "CoinCounter"), "7");

    writeFile(folder.path / "file", "a file where the folder should be");
    LogCapture log;
    SqlitePrefs nowhere(folder.path / "file" / "sub");
    nowhere.setInt("CoinCounter", 1);
    EXPECT_FALSE(nowhere.health().saving);
    EXPECT_EQ(stored(nowhere, "CoinCounter"), "none: the settings are not saved on disk in this run");
}

// The game saves its choices again on every start: writing what a key already holds, deleting a
// key that is not there and a flush with nothing new leave both files as they were, and the next
// real change still reaches the file.
TEST(SqlitePrefsRecovery, WritesThatChangeNothingLeaveTheFilesAlone) {
    TempFolder folder;
    SqlitePrefs prefs(folder.path);
    prefs.setInt("Sound", 1);
    prefs.setString("ProfileName", "Ada");
    prefs.flush();
    const fs::path db = folder.path / "prefs.sqlite3", wal = folder.path / "prefs.sqlite3-wal";
    const std::string dbBefore = readFile(db), walBefore = readFile(wal);
    prefs.setInt("Sound", 1);
    prefs.setString("ProfileName", "Ada");
    prefs.deleteKey("NeverSaved");
    prefs.flush();
    EXPECT_EQ(readFile(db), dbBefore);
    EXPECT_EQ(readFile(wal), walBefore);

    prefs.setString("Sound", "1"); // another kind of value is a change
    prefs.setInt("Music", 0);
    prefs.flush();
    PrefValue v;
    std::string why;
    ASSERT_TRUE(prefs.readStored("Sound", v, why)) << why;
    EXPECT_EQ(v, PrefValue{std::string("1")});
    ASSERT_TRUE(prefs.readStored("Music", v, why)) << why;
    EXPECT_EQ(v, PrefValue{0});
    EXPECT_NE(readFile(db), dbBefore);
}

// A disk that is full when the game starts is no damaged store: it is left as it is, the game
// says progress is not saved, and the next start with room reads it all.
TEST(SqlitePrefsRecovery, AFullDiskAtOpenMovesNothingAndSaysProgressIsNotSaved) {
    TempFolder folder;
    SqlitePrefs(folder.path).setInt("CoinCounter", 3);
    {
        FileSizeCap full;
        LogCapture log;
        SqlitePrefs prefs(folder.path);
        EXPECT_TRUE(prefs.movedAside().empty());
        EXPECT_FALSE(prefs.health().unreadable);
        EXPECT_FALSE(prefs.health().saving);
        EXPECT_TRUE(log.contains("it is left as it is"));
    }
    EXPECT_EQ(SqlitePrefs(folder.path).getInt("CoinCounter", 0), 3);
}

// A saved game that may be read but not written is played from: its values count, one warning
// says changes last for this run, and writes change nothing on disk (nor log, switch after switch).
TEST(SqlitePrefsRecovery, AReadOnlyStoreIsReadAndLeftAsItIs) {
    for (bool folderToo : {false, true}) {
        SCOPED_TRACE(folderToo ? "in a read-only folder" : "in a writable folder");
        TempFolder folder;
        const fs::path file = folder.path / "prefs.sqlite3";
        {
            SqlitePrefs before(folder.path);
            before.setInt("CoinCounter", 500);
            before.setString("ProfileName", "Ada");
        }
        const std::string bytes = readFile(file);
        {
            test::ReadOnly locked(file, folderToo);
            if (!locked.holds()) GTEST_SKIP() << "files cannot be made read-only for this process";
            LogCapture log;
            SqlitePrefs prefs(folder.path);
            EXPECT_EQ(prefs.getInt("CoinCounter", 0), 500);
            EXPECT_EQ(prefs.getString("ProfileName", ""), "Ada");
            EXPECT_FALSE(prefs.health().unreadable);
            EXPECT_FALSE(prefs.health().saving);
            EXPECT_TRUE(prefs.movedAside().empty());
            for (int press = 0; press < 3; ++press) {
                prefs.setInt("Sound", press % 2);
                prefs.transaction([&] { prefs.setInt("Music", press); });
                prefs.flush();
            }
            EXPECT_EQ(prefs.getInt("Sound", -1), 0) << "changes hold for the run";
            PrefValue stored;
            std::string why;
            ASSERT_TRUE(prefs.readStored("CoinCounter", stored, why)) << why;
            EXPECT_EQ(stored, PrefValue{500});
            ASSERT_EQ(log.lines.size(), 1u) << log.lines.back().second;
            EXPECT_EQ(log.lines[0].first, LogLevel::Warning);
            EXPECT_NE(log.lines[0].second.find(
                          "read-only: its settings are used, and changes last for this run only"),
                      std::string::npos)
                << log.lines[0].second;
        }
        EXPECT_EQ(readFile(file), bytes) << "the file is as it was";
        std::vector<std::string> names;
        for (const auto& e : fs::directory_iterator(folder.path))
            names.push_back(e.path().filename().string());
        EXPECT_EQ(names, std::vector<std::string>{"prefs.sqlite3"});
    }
}

} // namespace
} // namespace pp
