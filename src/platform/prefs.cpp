/*
 * Implements the in-memory store and the number read that other stores can inherit. Reads go
 * through find, and the typed ones treat a value of the wrong kind like a missing key. The setters
 * share put, and transaction keeps a copy of the whole map to go back to when its function throws.
 */
#include "platform/prefs.h"

#include <charconv>
#include <cmath>

namespace pp {

namespace {
// The whole text must be a finite number: "500" gives 500, while "", "500 " and "12ab" give
// nothing. from_chars ignores the locale, and it accepts "inf" and "nan", which isfinite then
// turns away.
std::optional<double> numberIn(const std::string& text) {
    double d = 0;
    const char* end = text.data() + text.size();
    auto [p, ec] = std::from_chars(text.data(), end, d);
    if (ec != std::errc{} || p != end || !std::isfinite(d)) return std::nullopt;
    return d;
}
} // namespace

std::optional<double> Prefs::getNumber(std::string_view key) const {
    // A store of the two kinds only: an integer reads the same under any default.
    if (!hasKey(key)) return std::nullopt;
    // Two different defaults reveal the kind: a stored 7 reads as 7 twice, but the text "500"
    // reads as 0 and then 1, so it goes on to numberIn.
    if (getInt(key, 0) == getInt(key, 1)) return getInt(key, 0);
    return numberIn(getString(key, ""));
}

std::optional<double> MemoryPrefs::getNumber(std::string_view key) const {
    const PrefValue* v = find(key);
    if (!v) return std::nullopt;
    if (const auto* i = std::get_if<std::int32_t>(v)) return *i;
    if (const auto* s = std::get_if<std::string>(v)) return numberIn(*s);
    return std::get<OtherPrefValue>(*v).number;
}

std::int32_t MemoryPrefs::getInt(std::string_view key, std::int32_t fallback) const {
    const PrefValue* v = find(key);
    const std::int32_t* i = v ? std::get_if<std::int32_t>(v) : nullptr;
    return i ? *i : fallback;
}

std::string MemoryPrefs::getString(std::string_view key, std::string_view fallback) const {
    const PrefValue* v = find(key);
    const std::string* s = v ? std::get_if<std::string>(v) : nullptr;
    return s ? *s : std::string(fallback);
}

void MemoryPrefs::deleteKey(std::string_view key) {
    if (auto it = values_.find(key); it != values_.end()) values_.erase(it);
}

void MemoryPrefs::put(std::string_view key, PrefValue value) {
    if (auto it = values_.find(key); it != values_.end())
        it->second = std::move(value);
    else
        values_.emplace(std::string(key), std::move(value));
}

const PrefValue* MemoryPrefs::find(std::string_view key) const {
    auto it = values_.find(key);
    return it == values_.end() ? nullptr : &it->second;
}

void MemoryPrefs::transaction(const std::function<void()>& fn) {
    // A nested call takes no copy, so its writes are undone only if the exception leaves the
    // outermost call.
    if (transactionDepth_ > 0) return fn();
    auto before = values_; // the store is a few dozen keys: a copy is the simplest undo
    ++transactionDepth_;
    try {
        fn();
    } catch (...) {
        --transactionDepth_;
        // This replaces every element, so pointers obtained from find must not be kept across a
        // rollback.
        values_ = std::move(before);
        throw;
    }
    --transactionDepth_;
}

} // namespace pp
