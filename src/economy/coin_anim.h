#pragma once
// The coin wallet of a scene. The saved "CoinCounter" is the balance; every change is written
// there at once, before anything moves, and the screen then catches up: for a gain, coins fly
// from where they were earned to the visible counter and each arriving coin raises the shown
// number; for a loss (and a gain without coins) the shown number counts one step a frame.
//
//   CoinAnim::Instance->AddCoin(120, tile->position().xy()); // saved at once, then coins fly
//   if (!CoinAnim::Instance->SubtractCoin(bid)) { /* not enough coins: nothing changed */ }
//
// The flying coins are a pool of PoolSize objects made from CoinsPrefeb the first time the
// wallet is enabled and topped up later, so no object is created while coins fly. A gain flies
// as many coins as the pool allows (all of a small gain, one coin per unit, up to PoolSize - 1)
// and shares the amount among them, so the shown balance has risen by exactly the amount when
// the last one lands. With no coin free, the shown balance takes the amount at take-off.
// Hiding the wallet ends its flights and counts and puts every coin back in the pool; the next
// enabling shows the saved balance again.
#include "platform/audio_clip.h"
#include "platform/audio_source.h"
#include "platform/class_ref.h"
#include "platform/component.h"
#include "platform/easing.h"
#include "platform/engine.h"
#include "platform/ring_queue.h"
#include "platform/text.h"
#include "platform/tween.h"

#include <cstdint>
#include <vector>

namespace pp {

class Prefs;

// The saved "CoinCounter" as far as it can be read. A whole 32-bit number is the balance as it is.
// Any other value (a text or a real number, an integer past 32 bits: a store edited by hand or
// written by another program) is logged and read as the nearest balance (500.0 and "500" as 500,
// 5000000000 as the largest); whole is then false and the wallet leaves the value as it is.
struct SavedBalance {
    int coins = 0;
    bool whole = true;
};
SavedBalance readSavedBalance(const Prefs& prefs);

// Adds amount (above 0) to the saved "CoinCounter", stopping at the 32-bit end; returns the gain
// actually saved (0 at the largest balance). Every gain of the wallet goes through it, also one
// made when no wallet is on screen.
int saveCoinGain(Prefs& prefs, int amount);

class CoinAnim : public Component {
public:
    static constexpr int PoolSize = 51;
    static inline ClassRef<CoinAnim> Instance; // the wallet of the current scene

    Prefab CoinsPrefeb;            // one flying coin
    std::vector<Object*> Target;   // coin counters; the first child of each is its Text
    AudioClip CoinSound;           // played on the wallet's own output as each coin lands
    RingQueue<int> coins_Queue;    // idle coins (their slots), first in, first out
    float Animation_Delay = 0;     // seconds between a gain and its take-off, 0 to 5
    float Min_AnimDuration = 0.5f; // one coin's flight time, 0 to 0.9 ...
    float Max_AnimDuration = 1.0f; // ... up to 0 to 2
    float CoinSize = 1;            // uniform scale of every coin, 0 to 2
    float Spread = 0;              // half-width of the take-off scatter in world units, 0 to 2
    Ease EaseType = Ease::InQuad;
    Vec3 TargetPosition{};      // where coins fly: the last visible counter
    Text* Coins_Text = nullptr; // that counter's text

    // The shown balance; setting it writes it into every counter.
    int Coins() const { return _c; }
    void setCoins(int value);

    // Each changes "CoinCounter" at once and then animates. An amount of 0 or less does nothing.
    // Returns whether the balance changed: a gain at the largest balance adds nothing and
    // reports false.
    // AddCoin is saveCoinGain followed by FlyCoins of the gain.
    bool AddCoin(int amount, Vec2 CollectPosition);
    bool AddCoinWithoutAnim(int amount);
    // Refuses (changes nothing, returns false) an amount above the saved balance.
    bool SubtractCoin(int amount);
    // Display only: coins fly from `from` and raise the shown balance by amount, never past the
    // saved balance. For a gain already saved (saveCoinGain), such as a prize credited before
    // its celebration; nothing is written.
    void FlyCoins(int amount, Vec2 from);

    // Points TargetPosition and Coins_Text at the last visible counter of Target; with none
    // visible the previous destination stays.
    void MultipleTargetcheck();

    // Coins in the air and idle in the pool, for tests and tools.
    int flying() const;
    int idle() const { return static_cast<int>(coins_Queue.size()); }

protected:
    void awake() override;
    void onEnable() override;
    void onDisable() override;

private:
    struct Coin {
        Object* object = nullptr;
        int worth = 0;
        TweenRef flight;
        bool flying = false;
    };
    void fillPool();
    Routine flight(int amount, Vec2 from);
    Routine count(int amount, int step);
    void land(int slot);
    void showGain(int amount);
    void playCoinSound();

    int _c = 0;
    std::int64_t owed_ = 0;   // what running flights and counts still add to the shown balance
    std::vector<Coin> coins_; // every coin of the pool, by slot
    AudioSource* output_ = nullptr;
};

} // namespace pp
