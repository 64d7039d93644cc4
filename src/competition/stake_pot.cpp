/*
 * Animates the two stakes running into one and then hands over to the derived popup's finish. A
 * derived onEnable calls the base one first, which clears the once-only flag, then sets the amount
 * that pot() returns, and calls Coins last. In any other order the count could be refused or work
 * from an old pot.
 */
#include "competition/stake_pot.h"

#include "platform/object.h"
#include "platform/object_helpers.h"
#include "shell/saved_keys.h"
#include "shell/sounds.h"

#include <algorithm>
#include <limits>
#include <string>

namespace pp {

int StakePot::stepFor(int pot) {
    return pot > 900 ? 20 : 2;
}

int StakePot::stake() const {
    // A negative saved bid counts as 0.
    return std::max(0, SavedKeys::bid_Amount.read(prefs()));
}

int StakePot::twiceStake() const {
    // Doubled in 64 bits, so a stake of 1500000000 stops at 2147483647 and does not overflow.
    return static_cast<int>(std::min<long long>(2LL * stake(), std::numeric_limits<int>::max()));
}

void StakePot::onEnable() {
    started_ = counted_ = false;
    ticks_ = 0;
    const std::string s = std::to_string(stake());
    for (Text* side : {Left, Right}) {
        if (!side) continue;
        side->text = s;
        if (Object* box = side->object().parent()) box->setShown(true);
    }
    if (Center) Center->text = "0";
}

void StakePot::Coins() {
    if (started_) return;
    started_ = true;
    startRoutine(count());
}

Routine StakePot::count() {
    const int step = stepFor(pot());
    long long rising = stake(), falling = rising;
    co_await wait(1);
    Text* grows = playerGains() ? Left : Right;
    Text* shrinks = playerGains() ? Right : Left;
    // Zero is still shown: a stake of 100 makes a pot of 200, steps by 2 and takes 51 ticks,
    // ending at 200 and 0. A stake of 0 gives one tick.
    while (falling >= 0) {
        co_await wait(0.002f);
        playSfx(Sfx::Tick);
        ++ticks_;
        if (grows) grows->text = std::to_string(rising);
        if (shrinks) shrinks->text = std::to_string(falling);
        rising += step;
        falling -= step;
    }
    co_await wait(0.5f);
    for (Text* side : {Right, Left})
        if (side && side->object().parent()) side->object().parent()->setShown(false);
    restartClip(CenterObj, "Center");
    // The steps may not land on the pot. A stake of 25 in steps of 2 last shows 49 and 1, so the
    // full 50 is written here.
    if (Center) Center->text = std::to_string(pot());
    counted_ = true;
    co_await finish();
}

} // namespace pp
