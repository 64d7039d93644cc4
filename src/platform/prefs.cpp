#include "platform/prefs.h"

namespace pp {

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
    if (transactionDepth_ > 0) return fn();
    auto before = values_; // the store is a few dozen keys: a copy is the simplest undo
    ++transactionDepth_;
    try {
        fn();
    } catch (...) {
        --transactionDepth_;
        values_ = std::move(before);
        throw;
    }
    --transactionDepth_;
}

} // namespace pp
