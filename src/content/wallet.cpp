/*
 * Builds the balance chip and the layer that flies coins to such chips. The chips are made first
 * and handed over as the wallet's targets, while timing, size and spread come from the config.
 */
#include "content/wallet.h"

#include "content/config.h"
#include "content/widgets.h"
#include "economy/coin_anim.h"
#include "platform/asset_catalog.h"
#include "platform/audio_source.h"

namespace pp {

Object* coinCounter(const Node& parent, Vec2 at) {
    // The coin centres on (52, 50) of the 300 x 104 picture; the number sits on x 100..280.
    constexpr float w = 300, h = 104, coinX = 52, coinY = 50;
    Node chip = parent.image("CoinCounter", sprite("coin_chip")).raycast(false);
    // Moving the pivot to the coin would shift the picture, so the position moves by the same
    // amount: at {330, 830} becomes (232, 832). The pivot's y is flipped because picture y runs
    // down.
    chip.pivot(coinX / w, 1 - coinY / h).at(at.x - (w / 2 - coinX), at.y + (h / 2 - coinY));
    Node count = numbers(chip, "Count", "0").size(180, 80).anchors({0.5f, 0.5f}, {0.5f, 0.5f}).at(40, 2);
    count.get<Text>()->wrap = false;
    return chip;
}

CoinAnim* addWallet(const Node& canvas, std::vector<Object*> counters) {
    Node layer = canvas.child("CoinAnim").stretch();
    layer.add<AudioSource>();
    auto* wallet = layer.add<CoinAnim>();
    // The sprite is looked up once and captured, so every coin made shares it.
    wallet->CoinsPrefeb = [coin = sprite("coin")](Scene& scene, Object* parent) -> Object* {
        return Ui(scene).wrap(parent).image("Coin", coin).raycast(false);
    };
    wallet->Target = std::move(counters);
    wallet->CoinSound = sound(config::coins::sound);
    wallet->Animation_Delay = config::coins::delay;
    wallet->Min_AnimDuration = config::coins::minFlight;
    wallet->Max_AnimDuration = config::coins::maxFlight;
    wallet->CoinSize = config::coins::size;
    wallet->Spread = config::coins::spread;
    wallet->EaseType = config::coins::ease;
    return wallet;
}

} // namespace pp
