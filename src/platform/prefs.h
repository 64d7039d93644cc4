#pragma once
// Saved settings: 32-bit signed integers and UTF-8 texts by case-sensitive key, kept between runs.
//
//   prefs.setInt("CoinCounter", 120);       prefs.getInt("CoinCounter", 0)      -> 120
//   prefs.setString("ProfileName", "Ada");   prefs.getString("ProfileName", "User") -> "Ada"
//
// A read names its default, which comes back when the key is missing or holds the other kind (an
// integer read of a text, or of a value that is no 32-bit integer). A write is seen by every later
// read at once. Texts are kept byte for byte, embedded zero bytes included.
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

namespace pp {

// How a store stands, for telling the player: what is shown as progress and what is kept.
struct PrefsHealth {
    bool unreadable = false; // the saved file could not be read at open: it was kept as it was and
                             // the game started from a fresh store (or from none)
    bool saving = true;      // false: a write did not reach the disk, or nothing is kept on disk
};

class Prefs {
public:
    virtual ~Prefs() = default;

    virtual std::int32_t getInt(std::string_view key, std::int32_t fallback) const = 0;
    virtual std::string getString(std::string_view key, std::string_view fallback) const = 0;
    virtual bool hasKey(std::string_view key) const = 0;
    // The key's value as a number, whatever it was saved as: an integer, a real or an integer past
    // 32 bits (a store written by something else), or a text that spells a number ("500").
    // Nothing when the key is missing or holds no number.
    virtual std::optional<double> getNumber(std::string_view key) const;

    virtual void setInt(std::string_view key, std::int32_t value) = 0;
    virtual void setString(std::string_view key, std::string_view value) = 0;
    virtual void deleteKey(std::string_view key) = 0; // a missing key is fine
    // Makes every write so far durable (it survives a power loss, not only a crash).
    virtual void flush() = 0;

    // Runs fn, whose writes are then kept all together or not at all: a list's entries and its
    // length never disagree. If fn throws, its writes are undone and the exception goes on.
    // A transaction inside another one is part of the outer one.
    virtual void transaction(const std::function<void()>& fn) = 0;

    // A store in memory is as it should be; a store on disk says when it is not.
    virtual PrefsHealth health() const { return {}; }
};

// What a key holds. `Other` is a value that is neither kind (a real number or an integer beyond
// 32 bits, say, in a file edited by hand): the key exists, and both kinds of read give the default.
struct OtherPrefValue {
    std::optional<double> number; // a real or a wide integer; nothing for other data
    friend bool operator==(const OtherPrefValue&, const OtherPrefValue&) = default;
};
using PrefValue = std::variant<OtherPrefValue, std::int32_t, std::string>;

// The store in memory, for tests and for runs that keep nothing.
class MemoryPrefs final : public Prefs {
public:
    std::int32_t getInt(std::string_view key, std::int32_t fallback) const override;
    std::string getString(std::string_view key, std::string_view fallback) const override;
    bool hasKey(std::string_view key) const override { return values_.find(key) != values_.end(); }
    std::optional<double> getNumber(std::string_view key) const override;

    void setInt(std::string_view key, std::int32_t value) override { put(key, value); }
    void setString(std::string_view key, std::string_view value) override { put(key, std::string(value)); }
    void deleteKey(std::string_view key) override;
    void flush() override {}
    void transaction(const std::function<void()>& fn) override;

    void put(std::string_view key, PrefValue value);
    const PrefValue* find(std::string_view key) const; // nullptr when missing
    const std::map<std::string, PrefValue, std::less<>>& values() const { return values_; }

private:
    std::map<std::string, PrefValue, std::less<>> values_;
    int transactionDepth_ = 0;
};

} // namespace pp
