/*
 * Gives the key objects their access to the store, with the checks that keep a bad saved value
 * from reaching game code. Only the reads check; the writes pass their value on as it is.
 */
#include "shell/saved_keys.h"

#include "platform/log.h"
#include "platform/prefs.h"
#include "platform/utf8.h"

namespace pp {

std::int32_t IntKey::read(const Prefs& prefs) const { return prefs.getInt(name, fallback); }
void IntKey::write(Prefs& prefs, std::int32_t value) const { prefs.setInt(name, value); }
void IntKey::remove(Prefs& prefs) const { prefs.deleteKey(name); }

// With count 5 and fallback 0, a saved 7 is logged and gives 0. An empty list also gives 0, so the
// result is no proof that an entry exists.
int IntKey::readIndex(const Prefs& prefs, int count) const {
    std::int32_t v = read(prefs);
    if (v >= 0 && v < count) return v;
    Log::warning("saved setting \"" + name + "\" holds " + std::to_string(v) + ", which is no index below " +
                 std::to_string(count) + "; using " + std::to_string(fallback));
    return fallback >= 0 && fallback < count ? fallback : 0;
}

std::string TextKey::read(const Prefs& prefs) const {
    std::string text = prefs.getString(name, fallback);
    const std::string_view kept = utf8Prefix(text, maxCodePoints);
    // Equal byte sizes mean nothing was cut. Otherwise the prefix is copied, because it is a view
    // into the local text.
    if (kept.size() == text.size()) return text;
    Log::warning("saved setting \"" + name + "\" is longer than " + std::to_string(maxCodePoints) +
                 " characters; reading its first " + std::to_string(maxCodePoints));
    return std::string(kept);
}
void TextKey::write(Prefs& prefs, std::string_view value) const { prefs.setString(name, value); }
void TextKey::remove(Prefs& prefs) const { prefs.deleteKey(name); }

namespace SavedKeys {
IntKey Unlock_Item(int id) { return {"Unlock_Item" + std::to_string(id), 0}; }
IntKey P(int position) { return {"P" + std::to_string(position), 0}; }
} // namespace SavedKeys

} // namespace pp
