#pragma once
// Every saved key of the game, with its kind and the value a read gives when it is missing. Game
// code reads and writes saved settings only through these, so a key's name and default live in
// one place. Keys built from a number append its decimal form ("Unlock_Item" + 3, "P" + 10).
//
//   int coins = SavedKeys::CoinCounter.read(prefs());
//   SavedKeys::CoinCounter.write(prefs(), coins + 10);
//   int pic = SavedKeys::Picture.readIndex(prefs(), pictureCount); // out of range -> default
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace pp {

class Prefs;

struct IntKey {
    std::string name;
    std::int32_t fallback = 0;

    std::int32_t read(const Prefs& prefs) const;
    void write(Prefs& prefs, std::int32_t value) const;
    void remove(Prefs& prefs) const;
    // A saved number used as an index into a list of count entries: a value outside [0, count)
    // (a damaged or hand-edited store) reads as the default and leaves the key as it is. Returns
    // 0 when even the default is out of range.
    int readIndex(const Prefs& prefs, int count) const;
};

struct TextKey {
    std::string name;
    std::string fallback;
    size_t maxCodePoints = 64;

    // A longer saved text (a damaged or hand-edited store) reads as its first maxCodePoints code
    // points, and the cut is logged: a screen never lays out an unbounded text.
    std::string read(const Prefs& prefs) const;
    void write(Prefs& prefs, std::string_view value) const;
    void remove(Prefs& prefs) const;
};

namespace SavedKeys {

// The longest name of a player or a rival, in code points.
inline constexpr size_t nameLength = 12;

inline const IntKey CoinCounter{"CoinCounter", 0};
inline const IntKey ListLength{"ListLength", 0};
inline const IntKey currentStreak{"currentStreak", 0};
inline const TextKey lastClaimTime{"lastClaimTime", "", 64}; // a date and time in the culture's form
inline const IntKey count{"count", 0};
inline const IntKey Customer{"Customer", 0};
inline const IntKey VIPCustomer{"VIPCustomer", 0};
inline const IntKey customerGender{"customerGender", 0};
inline const IntKey multiplayerLock{"multiplayerLock", 0};
inline const IntKey bid_Amount{"bid_Amount", 0};
inline const IntKey RandomPic{"RandomPic", 0};
inline const IntKey RandomFlag{"RandomFlag", 0};
inline const TextKey RandomName{"RandomName", "", nameLength};
inline const TextKey ProfileName{"ProfileName", "User", nameLength};
inline const IntKey Picture{"Picture", 0};
inline const IntKey Flag{"Flag", 0};
inline const IntKey userGender{"userGender", 0};
inline const IntKey Val{"Val", 0};
inline const IntKey Sound{"Sound", 0};
inline const IntKey Music{"Music", 0};
inline const IntKey Volume{"Volume", 0}; // read by the scrub brush

// "Unlock_Item" followed by the item id: 1 = unlocked for good.
IntKey Unlock_Item(int id);
// "P" followed by a position of the pouch list: the pouch kind there.
IntKey P(int position);

// Every fixed key, for tests and tools.
inline const IntKey* const intKeys[] = {&CoinCounter, &ListLength, &currentStreak, &count, &Customer,
                                        &VIPCustomer, &customerGender, &multiplayerLock, &bid_Amount,
                                        &RandomPic, &RandomFlag, &Picture, &Flag, &userGender, &Val,
                                        &Sound, &Music, &Volume};
inline const TextKey* const textKeys[] = {&lastClaimTime, &RandomName, &ProfileName};

} // namespace SavedKeys
} // namespace pp
