#include "economy/coin_anim.h"

#include "platform/log.h"
#include "platform/prefs.h"
#include "platform/random.h"
#include "shell/saved_keys.h"
#include "shell/sounds.h"

#include <algorithm>
#include <charconv>
#include <limits>

namespace pp {

namespace {
constexpr std::int64_t maxBalance = std::numeric_limits<std::int32_t>::max();
constexpr std::int64_t minBalance = std::numeric_limits<std::int32_t>::min();

// The balance is a 32-bit number: sums stop at its ends instead of wrapping round.
int saturate(std::int64_t value) {
    return static_cast<int>(std::clamp(value, minBalance, maxBalance));
}
} // namespace

SavedBalance readSavedBalance(const Prefs& prefs) {
    const IntKey& key = SavedKeys::CoinCounter;
    if (!prefs.hasKey(key.name)) return {key.fallback, true};
    if (prefs.getInt(key.name, 0) == prefs.getInt(key.name, 1)) return {key.read(prefs), true};
    const std::optional<double> number = prefs.getNumber(key.name);
    const int coins = !number                                      ? key.fallback
                      : *number >= static_cast<double>(maxBalance) ? static_cast<int>(maxBalance)
                      : *number <= static_cast<double>(minBalance) ? static_cast<int>(minBalance)
                                                                   : static_cast<int>(*number);
    Log::warning("saved setting \"" + key.name + "\" is no whole 32-bit number; the wallet reads it as " +
                 std::to_string(coins) + " and leaves it as it is until the balance changes");
    return {coins, false};
}

int saveCoinGain(Prefs& prefs, int amount) {
    if (amount <= 0) return 0;
    int saved = readSavedBalance(prefs).coins;
    int now = saturate(std::int64_t{saved} + amount);
    if (now != saved) SavedKeys::CoinCounter.write(prefs, now);
    return now - saved;
}

void CoinAnim::awake() {
    setInstance(Instance, this);
    output_ = get<AudioSource>();
}

void CoinAnim::onEnable() {
    fillPool();
    MultipleTargetcheck();
    // Only a balance read whole is written back: anything else is kept for the player to see.
    const SavedBalance saved = readSavedBalance(prefs());
    setCoins(saved.coins);
    if (saved.whole) SavedKeys::CoinCounter.write(prefs(), saved.coins);
}

void CoinAnim::onDisable() {
    // Flights and counts end with the wallet: every coin goes back to the pool, unseen, so the
    // next enabling starts from a full pool and the saved balance.
    stopRoutines();
    owed_ = 0;
    for (size_t slot = 0; slot < coins_.size(); ++slot) {
        Coin& c = coins_[slot];
        if (!c.flying) continue;
        c.flight.cancel();
        c.flying = false;
        c.object->setShown(false);
        coins_Queue.push(static_cast<int>(slot));
    }
}

void CoinAnim::fillPool() {
    // Made at the first enabling; later ones only top it up, so the pool never passes PoolSize.
    // The coins are children of the wallet and live exactly as long as it.
    if (!CoinsPrefeb || static_cast<int>(coins_.size()) >= PoolSize) return;
    coins_.reserve(PoolSize);
    coins_Queue.reserve(PoolSize);
    while (static_cast<int>(coins_.size()) < PoolSize) {
        Object* coin = engine().spawn(CoinsPrefeb, &object());
        if (!coin) return;
        coin->setLocalScale({CoinSize, CoinSize, CoinSize});
        coin->setShown(false);
        coins_Queue.push(static_cast<int>(coins_.size()));
        coins_.push_back({coin, 0, {}, false});
    }
}

void CoinAnim::MultipleTargetcheck() {
    for (Object* counter : Target) {
        if (!counter || !counter->shownInHierarchy()) continue;
        TargetPosition = counter->position();
        Coins_Text = counter->children().empty() ? nullptr : counter->children()[0]->get<Text>();
    }
}

void CoinAnim::setCoins(int value) {
    _c = value;
    char digits[16];
    auto end = std::to_chars(digits, digits + sizeof digits, value).ptr;
    for (Object* counter : Target) {
        if (!counter || counter->children().empty()) continue;
        if (Text* text = counter->children()[0]->get<Text>()) text->text.assign(digits, end);
    }
}

bool CoinAnim::AddCoin(int amount, Vec2 CollectPosition) {
    int gain = saveCoinGain(prefs(), amount);
    if (gain == 0) return false;
    FlyCoins(gain, CollectPosition);
    return true;
}

void CoinAnim::FlyCoins(int amount, Vec2 from) {
    if (amount <= 0 || !activeAndEnabled()) return;
    // What the screen will show once every flight and count has ended may not pass the store.
    std::int64_t headroom = std::int64_t{SavedKeys::CoinCounter.read(prefs())} - (_c + owed_);
    amount = static_cast<int>(std::min<std::int64_t>(amount, headroom));
    if (amount <= 0) return;
    owed_ += amount;
    startRoutine(flight(amount, from));
}

void CoinAnim::showGain(int amount) {
    owed_ -= amount;
    setCoins(saturate(std::int64_t{_c} + amount));
}

bool CoinAnim::AddCoinWithoutAnim(int amount) {
    int gain = saveCoinGain(prefs(), amount);
    if (gain == 0) return false;
    if (activeAndEnabled()) startRoutine(count(gain, +1));
    return true;
}

bool CoinAnim::SubtractCoin(int amount) {
    if (amount <= 0) return false;
    int saved = readSavedBalance(prefs()).coins;
    if (amount > saved) return false;
    SavedKeys::CoinCounter.write(prefs(), saved - amount);
    if (activeAndEnabled()) startRoutine(count(amount, -1));
    return true;
}

Routine CoinAnim::flight(int amount, Vec2 from) {
    MultipleTargetcheck();
    co_await wait(std::clamp(Animation_Delay, 0.0f, 5.0f));
    // One coin per unit while the pool has more coins than the gain; otherwise every coin but
    // the pool's last. The amount is shared among them, the remainder one by one.
    int idleCoins = static_cast<int>(coins_Queue.size());
    int flyingCoins = idleCoins > amount ? amount : std::max(0, idleCoins - 1);
    if (flyingCoins == 0) {
        showGain(amount);
        playCoinSound();
        co_return;
    }
    int share = amount / flyingCoins, remainder = amount % flyingCoins;
    float spread = std::clamp(Spread, 0.0f, 2.0f);
    float shortest = std::clamp(Min_AnimDuration, 0.0f, 0.9f),
          longest = std::clamp(Max_AnimDuration, 0.0f, 2.0f);
    for (int i = 0; i < flyingCoins; ++i) {
        int slot = coins_Queue.pop();
        Coin& c = coins_[static_cast<size_t>(slot)];
        c.worth = share + (i < remainder ? 1 : 0);
        c.flying = true;
        c.object->setShown(true);
        c.object->setPosition({from.x + random().range(-spread, spread), from.y, 0});
        c.flight = tweens()
                       .move(*c.object, TargetPosition, random().range(shortest, longest), EaseType)
                       .onComplete([this, slot] { land(slot); });
    }
}

void CoinAnim::land(int slot) {
    Coin& c = coins_[static_cast<size_t>(slot)];
    c.flying = false;
    c.object->setShown(false);
    coins_Queue.push(slot);
    playCoinSound();
    showGain(c.worth);
}

Routine CoinAnim::count(int amount, int step) {
    owed_ += std::int64_t{amount} * step;
    for (int done = 0; done < amount; ++done) {
        co_await nextFrame();
        showGain(step);
    }
}

void CoinAnim::playCoinSound() {
    if (!output_ || !CoinSound.valid()) return;
    // The clink is a sound effect like any other: it follows the sound switch.
    output_->setMuted(soundEffectsMuted());
    output_->playOneShot(CoinSound);
}

int CoinAnim::flying() const {
    return static_cast<int>(
        std::count_if(coins_.begin(), coins_.end(), [](const Coin& c) { return c.flying; }));
}

} // namespace pp
