// The saved-settings contract, run against every realisation. For the SQLite store each check runs
// twice: in the same run, and again after the store is closed and opened on the same file.
#include "platform/prefs.h"
#include "platform/sqlite_prefs.h"

#include <filesystem>
#include <functional>
#include <gtest/gtest.h>

#include "support/temp_folder.h"
#include <limits>
#include <memory>
#include <ostream>
#include <stdexcept>
#include <stdlib.h>
#include <string>

namespace pp {
namespace {

using test::TempFolder;

namespace fs = std::filesystem;


// One table of stores drives one fixture: each test below runs once per Realisation, whose store
// is opened in the fixture's own temporary folder. A test writes through prefs, then hands its
// expectations to checkNowAndAfterReopen, which applies them to the live store and, where persists
// is true, to a second store opened from the same folder. The expectations receive a const Prefs&,
// so the first pass cannot use that parameter to change what the second one reads.
struct Realisation {
    const char* name;
    std::function<std::unique_ptr<Prefs>(const fs::path&)> open;
    bool persists;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// Realisation. Without it a failing parameter would be printed as raw bytes.
void PrintTo(const Realisation& r, std::ostream* out) {
    *out << r.name;
}

const Realisation realisations[] = {
    {"Memory", [](const fs::path&) { return std::make_unique<MemoryPrefs>(); }, false},
    {"Sqlite", [](const fs::path& dir) { return std::make_unique<SqlitePrefs>(dir); }, true},
};

class PrefsContract : public ::testing::TestWithParam<Realisation> {
protected:
    // Runs check on the store as it is, then (for a store that persists) after a close and reopen.
    void checkNowAndAfterReopen(const std::function<void(const Prefs&)>& check) {
        {
            SCOPED_TRACE("same run");
            check(*prefs);
        }
        // Opening the memory store again would give a new MemoryPrefs that never saw the writes,
        // so the second pass is skipped.
        if (!GetParam().persists) return;
        // The old store must be gone before the new one opens the file. Assigning straight away
        // would open the second while the first was still alive, because the right-hand side runs
        // first.
        prefs.reset();
        prefs = GetParam().open(folder.path);
        SCOPED_TRACE("after reopen");
        check(*prefs);
    }

    TempFolder folder;
    // Declared after folder because its initialiser reads folder.path. Members are destroyed in
    // reverse order, so the store also closes while folder still exists.
    std::unique_ptr<Prefs> prefs = GetParam().open(folder.path);
};

TEST_P(PrefsContract, ReadsGiveTheDefaultForMissingKeysAndForTheOtherKind) {
    constexpr auto lowest = std::numeric_limits<std::int32_t>::min();
    constexpr auto highest = std::numeric_limits<std::int32_t>::max();
    prefs->setInt("CoinCounter", 120);
    prefs->setInt("Low", lowest);
    prefs->setInt("High", highest);
    prefs->setString("ProfileName", "Zoë 🎀");
    prefs->setString("Empty", "");
    // The length 3 keeps the zero byte and the letter after it; built from the literal alone, the
    // string would end at the zero and hold just "a".
    prefs->setString("Zero", std::string("a\0b", 3));
    prefs->setString("Changed", "text first");
    // The second write replaces the first although the kind differs: the key then reads as 7, and
    // as missing when asked for text.
    prefs->setInt("Changed", 7);

    checkNowAndAfterReopen([&](const Prefs& p) {
        EXPECT_EQ(p.getInt("CoinCounter", -1), 120);
        EXPECT_EQ(p.getInt("Low", 0), lowest);
        EXPECT_EQ(p.getInt("High", 0), highest);
        EXPECT_EQ(p.getString("ProfileName", "User"), "Zoë 🎀");
        EXPECT_EQ(p.getString("Empty", "User"), ""); // an empty text is a value, not a missing key
        EXPECT_EQ(p.getString("Zero", ""), std::string("a\0b", 3));
        EXPECT_EQ(p.getInt("Changed", 0), 7);

        // Asking for the other kind converts nothing: the stored 120 reads as "none", not as
        // "120".
        EXPECT_EQ(p.getString("CoinCounter", "none"), "none");
        EXPECT_EQ(p.getInt("ProfileName", 5), 5);
        EXPECT_EQ(p.getString("Changed", "none"), "none");
        EXPECT_EQ(p.getInt("coincounter", 9), 9); // keys are case-sensitive
        EXPECT_EQ(p.getInt("Missing", 3), 3);
        EXPECT_EQ(p.getString("Missing", "User"), "User");
        EXPECT_TRUE(p.hasKey("Empty"));
        EXPECT_FALSE(p.hasKey("Missing"));
    });
}

TEST_P(PrefsContract, DeleteRemovesOnlyThatKey) {
    prefs->setString("lastClaimTime", "12/22/2026 7:05:09 PM");
    prefs->setInt("currentStreak", 3);
    prefs->setInt("Gone", 1);
    prefs->deleteKey("lastClaimTime");
    // Deleting a key that was never written must pass quietly and leave the rest alone.
    prefs->deleteKey("NeverWritten");
    prefs->deleteKey("Gone");
    prefs->setInt("Gone", 2); // written again after its delete

    checkNowAndAfterReopen([](const Prefs& p) {
        EXPECT_FALSE(p.hasKey("lastClaimTime"));
        EXPECT_EQ(p.getString("lastClaimTime", ""), "");
        EXPECT_EQ(p.getInt("currentStreak", 0), 3);
        EXPECT_EQ(p.getInt("Gone", 0), 2);
    });
}

TEST_P(PrefsContract, KeysAndValuesThatLookLikeSqlAreStoredAsTheyAre) {
    // The last key is empty and counts as an ordinary key. The values run from 10 to 16, so none
    // equals the default 0 and a lost key cannot pass unnoticed.
    const std::string keys[] = {"x'); DROP TABLE prefs;--", "a' OR '1'='1", "%", "_", "\"quoted\"", "?1", ""};
    for (int i = 0; i < 7; ++i)
        prefs->setInt(keys[i], i + 10);
    prefs->setString("Value", "'); DELETE FROM prefs; --");
    prefs->setInt("abc", 1);
    prefs->deleteKey("%"); // a pattern match here would take "abc" and everything else with it
    // No key has this name, so nothing may go; as a pattern it would match "abc" and the key that
    // starts with "a'".
    prefs->deleteKey("a%");

    checkNowAndAfterReopen([&](const Prefs& p) {
        for (int i = 0; i < 7; ++i)
            if (keys[i] != "%") {
                EXPECT_EQ(p.getInt(keys[i], 0), i + 10) << "key " << keys[i];
            }
        EXPECT_FALSE(p.hasKey("%"));
        EXPECT_EQ(p.getInt("abc", 0), 1);
        EXPECT_EQ(p.getString("Value", ""), "'); DELETE FROM prefs; --");
    });
}

TEST_P(PrefsContract, ATransactionKeepsAllItsWritesOrNone) {
    prefs->setInt("ListLength", 1);
    prefs->setInt("P0", 0);
    prefs->transaction([&] {
        prefs->setInt("P1", 4);
        prefs->transaction([&] { prefs->setInt("P2", 5); }); // part of the outer one
        prefs->setInt("ListLength", 3);
    });
    // The exception must reach the caller after the writes are undone. The undo covers the delete
    // too, so P0 is back, P3 is absent and ListLength stays at the 3 of the transaction before.
    EXPECT_THROW(prefs->transaction([&] {
        prefs->setInt("P3", 9);
        prefs->deleteKey("P0");
        prefs->setInt("ListLength", 4);
        throw std::runtime_error("stopped halfway");
    }),
                 std::runtime_error);

    checkNowAndAfterReopen([](const Prefs& p) {
        EXPECT_EQ(p.getInt("ListLength", 0), 3);
        // P0 holds 0, so the default is -1 to tell a stored zero from a missing key.
        EXPECT_EQ(p.getInt("P0", -1), 0);
        EXPECT_EQ(p.getInt("P1", 0), 4);
        EXPECT_EQ(p.getInt("P2", 0), 5);
        EXPECT_FALSE(p.hasKey("P3"));
    });
}

// The last argument ends each test's name with the store's name, as in
// DeleteRemovesOnlyThatKey/Sqlite, so names in the table must be unique and valid in a test name.
INSTANTIATE_TEST_SUITE_P(Realisations, PrefsContract, ::testing::ValuesIn(realisations),
                         [](const auto& realisation) { return std::string(realisation.param.name); });

} // namespace
} // namespace pp
