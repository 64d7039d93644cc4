// Crash tests of the saved settings: a program writing the store is killed with SIGKILL at random
// moments and started again on the same folder, and after every kill the store must pass
// `PRAGMA integrity_check` and hold a state that was really written: nothing that was saved
// comes back as a default, and keys written together are found together.
//
// ./check runs 50 kills of each kind; POUCH_PARLOR_CRASH_KILLS=1000 runs the full count. Each run
// prints its table.
#include "platform/prefs.h"
#include "platform/sqlite_prefs.h"
#include "support/temp_folder.h"

#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <functional>
#include <gtest/gtest.h>
#include <map>
#include <random>
#include <set>
#include <sqlite3.h>
#include <string>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace pp {
namespace {

using Clock = std::chrono::steady_clock;
using Rows = std::map<std::string, std::string>; // key -> value as text

int kills() {
    const char* n = std::getenv("POUCH_PARLOR_CRASH_KILLS");
    return n && std::atoi(n) > 0 ? std::atoi(n) : 50;
}

enum class Outcome { Killed, Ended, Failed };

// Runs child in a process of its own and kills it after delay, unless it ended before (Failed: with
// a status other than 0).
Outcome runAndKill(const std::function<void()>& child, std::chrono::microseconds delay) {
    std::fflush(nullptr);
    const pid_t pid = fork();
    if (pid == 0) {
        child();
        _exit(0);
    }
    if (pid < 0) return Outcome::Failed;
    // Looked at every quarter millisecond, so a run that ends early is not waited out.
    const auto until = Clock::now() + delay;
    int status = 0;
    do {
        if (waitpid(pid, &status, WNOHANG) == pid)
            return WIFEXITED(status) && WEXITSTATUS(status) == 0 ? Outcome::Ended : Outcome::Failed;
        std::this_thread::sleep_for(std::chrono::microseconds(250));
    } while (Clock::now() < until);
    kill(pid, SIGKILL);
    waitpid(pid, nullptr, 0);
    return Outcome::Killed;
}

// The store's file checked as a program opening it after the kill would: "ok" from integrity_check
// and every row, or why not in error.
bool readStore(const std::filesystem::path& dir, Rows& rows, std::string& error) {
    rows.clear();
    const std::filesystem::path file = dir / SqlitePrefs::fileName;
    if (!std::filesystem::exists(file)) return true; // killed before the store was made
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK) {
        error = "the store cannot be opened: " + std::string(sqlite3_errmsg(db));
        sqlite3_close(db);
        return false;
    }
    auto each = [&](const char* sql, const std::function<void(sqlite3_stmt*)>& row) {
        sqlite3_stmt* st = nullptr;
        if (sqlite3_prepare_v2(db, sql, -1, &st, nullptr) != SQLITE_OK) {
            error = std::string(sql) + ": " + sqlite3_errmsg(db);
            return false;
        }
        while (sqlite3_step(st) == SQLITE_ROW)
            row(st);
        sqlite3_finalize(st);
        return true;
    };
    auto text = [](sqlite3_stmt* st, int column) {
        const unsigned char* t = sqlite3_column_text(st, column);
        return t ? std::string(reinterpret_cast<const char*>(t)) : std::string("NULL");
    };
    std::string integrity;
    bool ok = each("PRAGMA integrity_check", [&](sqlite3_stmt* st) { integrity += text(st, 0); });
    if (ok && integrity != "ok") {
        error = "integrity_check says: " + integrity;
        ok = false;
    }
    // A store killed before its table was made is empty, which is a state that was written too.
    bool hasTable = false;
    ok = ok &&
         each("SELECT 1 FROM sqlite_master WHERE name = 'prefs'", [&](sqlite3_stmt*) { hasTable = true; });
    if (ok && hasTable)
        ok = each("SELECT key, value FROM prefs", [&](sqlite3_stmt* st) { rows[text(st, 0)] = text(st, 1); });
    sqlite3_close(db);
    return ok;
}

// Files the store moved aside as unreadable: there must never be one.
int movedAside(const std::filesystem::path& dir) {
    int n = 0;
    for (const auto& e : std::filesystem::directory_iterator(dir))
        n += e.path().filename().string().rfind("prefs.sqlite3.broken-", 0) == 0;
    return n;
}

struct Tally {
    int rounds = 0, killed = 0, ended = 0, empty = 0, faults = 0;
    std::set<std::string> states;
    std::string firstFault;
};

void printTable(const char* what, const Tally& t) {
    std::printf("%s\n  rounds %d\n  killed while running %d\n  ended before the kill %d\n"
                "  killed before anything was saved %d\n  distinct states found %zu\n  faults %d\n",
                what, t.rounds, t.killed, t.ended, t.empty, t.states.size(), t.faults);
    if (!t.firstFault.empty()) std::printf("  first fault: %s\n", t.firstFault.c_str());
}

// Kills a program over and over on one folder. check says what is wrong with the rows found
// after a kill, given those found after the kill before.
Tally killRepeatedly(const std::filesystem::path& dir, const std::function<void()>& child,
                     std::chrono::microseconds longest,
                     const std::function<std::string(const Rows& before, const Rows& now)>& check) {
    std::mt19937_64 random(20261225);
    std::uniform_int_distribution<long> delay(0, longest.count());
    Tally t;
    Rows before, now;
    for (int i = 0; i < kills(); ++i) {
        ++t.rounds;
        const Outcome outcome = runAndKill(child, std::chrono::microseconds(delay(random)));
        (outcome == Outcome::Killed ? t.killed : t.ended)++;
        std::string error;
        if (outcome == Outcome::Failed) {
            error = "the program, started on the store of the kill before, failed";
        } else if (readStore(dir, now, error)) {
            error = check(before, now);
        }
        if (error.empty() && movedAside(dir) > 0) error = "the store was found broken and moved aside";
        if (!error.empty()) {
            if (t.faults++ == 0) t.firstFault = "round " + std::to_string(i + 1) + ": " + error;
            continue;
        }
        t.empty += now.empty();
        std::string state;
        for (const auto& [key, value] : now)
            state += key + "=" + value + " ";
        t.states.insert(state);
        before = now;
    }
    return t;
}

// What a kill must never show: a key that was saved gone again.
std::string nothingLost(const Rows& before, const Rows& now) {
    for (const auto& [key, value] : before)
        if (!now.count(key)) return "\"" + key + "\" (" + value + " before) is gone";
    return {};
}

// The game itself: a script claims the gallery's reward again and again (50 coins each) and flips
// the menu's sound switch, on one folder, killed at random and started again.
TEST(Crash, TheGameKilledAtRandomKeepsAWholeStoreOfWhatItSaved) {
    test::TempFolder folder("pp-crash");
    const std::filesystem::path dir = folder.path / "data", script = folder.path / "earn.pps";
    {
        std::ofstream out(script);
        out << "set pref Val 1\n";
        for (int i = 0; i < 30; ++i)
            out << "scene Gallery\ntap Claim\nwait 0.2\ntap RoundGift\nwait 0.2\ntap Claim\n"
                   "scene MainMenu\nwait 0.1\ntap SoundSwitch\nwait 0.1\n";
    }
    const std::string binary = PP_BINARY_DIR "/src/app/pouch-parlor";
    auto play = [&] {
        const int null = open("/dev/null", O_WRONLY);
        dup2(null, 1);
        dup2(null, 2);
        execl(binary.c_str(), binary.c_str(), "--headless", "--data-dir", dir.c_str(), "--script",
              script.c_str(), static_cast<char*>(nullptr));
        _exit(127);
    };
    // The kills land anywhere from the start to the end of a whole run as timed once; a machine
    // busier then than later makes more runs end before their kill, so only a quarter must be hit.
    const auto began = Clock::now();
    ASSERT_EQ(runAndKill(play, std::chrono::seconds(60)), Outcome::Ended) << "the script itself fails";
    const auto whole = std::chrono::duration_cast<std::chrono::microseconds>(Clock::now() - began);
    std::filesystem::remove_all(dir);

    Tally t = killRepeatedly(dir, play, whole, [](const Rows& before, const Rows& now) {
        if (std::string lost = nothingLost(before, now); !lost.empty()) return lost;
        for (const auto& [key, value] : now) {
            if (key == "Sound" && value != "0" && value != "1") return "Sound holds " + value;
            if (key != "CoinCounter") continue;
            const long coins = std::atol(value.c_str());
            const long had = before.count(key) ? std::atol(before.at(key).c_str()) : 0;
            if (coins % 50 != 0 || coins < had)
                return "CoinCounter holds " + value + " after " + std::to_string(had) +
                       " (only claims of 50 add to it)";
        }
        return std::string();
    });
    printTable("The game, killed at random while it earns coins and flips a switch:", t);
    EXPECT_EQ(t.faults, 0) << t.firstFault;
    EXPECT_GE(t.killed, t.rounds / 4) << "the kills should land while the game runs";
    EXPECT_GT(t.states.size(), 2u) << "the kills should find the store at many points";
}

// A pair of keys that must agree, as a payment's balance and its count of purchases: 1000 coins,
// 10 a purchase, so balance + 10 * purchases is always 1000.
constexpr int startingBalance = 1000;

void payForever(const std::filesystem::path& dir, bool oneTransaction) {
    SqlitePrefs prefs(dir);
    for (;;) {
        const int balance = prefs.getInt("Balance", startingBalance), bought = prefs.getInt("Bought", 0);
        if (balance < 10) {
            prefs.transaction([&] {
                prefs.setInt("Balance", startingBalance);
                prefs.setInt("Bought", 0);
            });
            continue;
        }
        auto pay = [&] {
            prefs.setInt("Balance", balance - 10);
            prefs.setInt("Bought", bought + 1);
        };
        if (oneTransaction) {
            prefs.transaction(pay);
        } else {
            pay(); // the planted fault: two writes, each its own commit
        }
    }
}

std::string paymentsAgree(const Rows& before, const Rows& now) {
    if (std::string lost = nothingLost(before, now); !lost.empty()) return lost;
    if (!now.count("Balance") && !now.count("Bought")) return {};
    const long balance = now.count("Balance") ? std::atol(now.at("Balance").c_str()) : startingBalance;
    const long bought = now.count("Bought") ? std::atol(now.at("Bought").c_str()) : 0;
    if (balance + 10 * bought == startingBalance) return {};
    return "a half-made payment: Balance " + std::to_string(balance) + " with Bought " +
           std::to_string(bought);
}

TEST(Crash, APlantedTwoKeyWriteIsCaughtAndOneTransactionNeverTears) {
    for (bool oneTransaction : {false, true}) {
        test::TempFolder folder("pp-crash");
        const std::filesystem::path dir = folder.path;
        Tally t = killRepeatedly(
            dir, [&] { payForever(dir, oneTransaction); }, std::chrono::milliseconds(40), paymentsAgree);
        printTable(oneTransaction ? "Payments in one transaction, killed at random:"
                                  : "Payments as two writes (planted), killed at random:",
                   t);
        if (oneTransaction) {
            EXPECT_EQ(t.faults, 0) << t.firstFault;
        } else {
            EXPECT_GT(t.faults, 0) << "the driver missed the torn payment";
        }
        EXPECT_GT(t.states.size(), 2u);
    }
}

} // namespace
} // namespace pp
