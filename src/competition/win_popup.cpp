/*
 * Settles the prize as the popup opens, then lets the shared count and finish play it out.
 * win_amount must be set before Coins, because the count reads it through pot().
 */
#include "competition/win_popup.h"

#include "economy/coin_anim.h"
#include "platform/object.h"
#include "platform/particle_emitter.h"
#include "shell/game_manager.h"
#include "shell/pouch_album.h"

namespace pp {

void WinPopup::onEnable() {
    StakePot::onEnable();
    win_amount = twiceStake();
    // paid_ is not cleared again, so showing this same popup once more replays the count without a
    // second payment.
    if (!paid_) {
        paid_ = true;
        saveCoinGain(prefs(), win_amount);
        if (GameManager* game = GameManager::Instance)
            pouchAlbum::addCoins(engine(), game->AlbumId, win_amount);
    }
    Coins();
}

Routine WinPopup::finish() {
    co_await wait(0.3f);
    if (Particles) Particles->play();
    if (CoinAnim::Instance) {
        // Without StartCoins the coins leave from the popup's own position.
        const Vec3 from = StartCoins ? StartCoins->position() : object().position();
        CoinAnim::Instance->FlyCoins(win_amount, {from.x, from.y});
    }
}

} // namespace pp
