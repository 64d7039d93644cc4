/*
 * Runs the payment as a chain of steps, each one unlocking the next. start dresses the counter,
 * pouch_click hands over to Give_Payment, and that lays out the coins and enables the drawer.
 * Drawer is pressed twice: once to open, and again after AddAmount's counting has reached the
 * row's sum, when subtract pays out and reveals the tip. TipCoin then sends the customer off and
 * NextCustomer loads the menu. The shared state is the running total, the verdict and VIP flags,
 * and whether Drawer_Btn is enabled.
 */
#include "shop/customer_order.h"

#include "economy/coin_anim.h"
#include "platform/animator.h"
#include "platform/entry.h"
#include "platform/handle.h"
#include "platform/log.h"
#include "platform/object_helpers.h"
#include "platform/random.h"
#include "platform/scene.h"
#include "platform/text.h"
#include "shell/game_manager.h"
#include "shell/pouch_album.h"
#include "shell/saved_keys.h"
#include "shell/sounds.h"
#include "shop/change_animation_state.h"
#include "workshop/level2_load.h"

#include <string>

namespace pp {

namespace {
void show(Object* o, bool on) {
    if (o) o->setShown(on);
}

// A saved character index outside its range (a damaged or hand-edited store) reads as the first
// of the range; the key keeps what it holds.
int savedCharacter(const Prefs& prefs, bool vip) {
    // The kind of customer decides which key and which pair of indices count: a stored 1 is
    // accepted for an ordinary customer, but for a VIP the same 1 gives 2.
    const IntKey& key = vip ? SavedKeys::VIPCustomer : SavedKeys::Customer;
    const int low = vip ? 2 : 0;
    const int value = key.read(prefs);
    if (value == low || value == low + 1) return value;
    Log::warning("the saved \"" + key.name + "\" holds " + std::to_string(value) + ", not " +
                 std::to_string(low) + " or " + std::to_string(low + 1) + "; the customer is " +
                 std::to_string(low));
    return low;
}
} // namespace

// The sums keep step with the coin counts: 0, 2 and 4 of Coin_100 go with 100, 300 and 500. Change
// one without the other and the coins on the counter may no longer add up to the sum that counting
// waits for.
CustomerOrder::Row CustomerOrder::row(bool vip, bool happy) {
    if (vip) return happy ? Row{4, 500, 100, 149} : Row{2, 300, 50, 99};
    return happy ? Row{2, 300, 30, 49} : Row{0, 100, 5, 14};
}

// The upper bound of range is exclusive, hence the + 1: a row of 5 to 14 calls range(5, 15).
int CustomerOrder::drawTip(Random& random, const Row& r) {
    return random.range(r.tipLow, r.tipHigh + 1);
}

void CustomerOrder::awake() {
    setInstance(Instance, this);
    set_total_amount(0);
}

// The one place that writes _c, so the label cannot drift from the count.
void CustomerOrder::set_total_amount(int value) {
    _c = value;
    if (Price) Price->text = std::to_string(value);
}

void CustomerOrder::sound(int sfx) {
    if (Level2Load::Instance) Level2Load::Instance->Sound(sfx);
}

void CustomerOrder::start() {
    for (Object* o : {Menu, GamePlay, UI})
        show(o, false);
    GameManager* game = GameManager::Instance;
    vip_ = game && game->VIPCustomer;
    happy_ = game && game->Customer_Happy;
    character = savedCharacter(prefs(), vip_);
    if (Object* who = entry(Customer, character, "the payment screen has no customer")) {
        who->setShown(true);
        mood_ = who->get<ChangeAnimationState>();
    }
    if (mood_) {
        mood_->Walk = false;
        mood_->ChangeTransition();
    }
    // The made pouch goes onto the tray whole, with everything the stations put on it.
    Object* pouch = entry(Case, game ? game->CaseSelect : 0, "the payment screen has no pouch for shape");
    if (pouch && PhoneButton) {
        // Position and scale are set after the reparenting, so they are relative to the tray and
        // replace whatever the pouch had in the workshop.
        pouch->setParent(PhoneButton, false);
        pouch->setLocalPosition({0, 0, 0});
        pouch->setLocalScale({2, 2, 2});
        pouch->setShown(true);
    }
    // The drawer takes no press until the coins are on the counter.
    setButtonInteractable(Drawer_Btn, false);
    restartClip(PhoneButton, "Enter");
    show(pouchIndicator, true);
    setButtonInteractable(PhoneButton, true);
}

void CustomerOrder::pouch_click() {
    if (handed_) return;
    handed_ = true;
    if (PhoneButton)
        if (auto* a = PhoneButton->get<Animator>()) a->setEnabled(true);
    show(pouchIndicator, false);
    setButtonInteractable(PhoneButton, false);
    startRoutine(Give_Payment(happy_));
}

Routine CustomerOrder::Give_Payment(bool val) {
    co_await wait(0.6);
    if (PhoneButton) PhoneButton->destroy();
    // Cleared together with the object, so later null tests do not pass on a destroyed tray.
    PhoneButton = nullptr;
    if (mood_) mood_->Customer_Mood(val);
    // Runs alongside this routine: the failure note comes 0.5 s after the reaction, while the
    // coins follow after 1.0 s.
    if (!val) startRoutine(delay());
    co_await wait(1.0);
    show(Drawer_Indicator, true);
    const Row r = row(vip_, happy_);
    for (Object* coin : Coin_10)
        show(coin, true);
    for (Object* coin : Coin_50)
        show(coin, true);
    // A Coin_100 list shorter than the row asks for shows what it has instead of being read past
    // its end.
    for (int i = 0; i < r.coins100 && i < static_cast<int>(Coin_100.size()); ++i)
        show(Coin_100[static_cast<size_t>(i)], true);
    setButtonInteractable(Drawer_Btn, true);
}

Routine CustomerOrder::delay() {
    co_await wait(0.5);
    if (Level2Load* load = Level2Load::Instance; load && load->levelFailed) {
        load->levelFailed->setShown(true);
        restartClip(load->levelFailed, "Show");
    }
}

void CustomerOrder::AddAmount(int amount) {
    startRoutine(counting(amount));
}

Routine CustomerOrder::counting(int amount) {
    for (int i = 0; i < amount; ++i) {
        co_await wait(0.001);
        playSfx(Sfx::Tick);
        set_total_amount(total_amount() + 1);
    }
    // Several counts can overlap when coins are dropped quickly. They all add to the same total,
    // so a count that ends early finds it short and the one that completes the sum enables the
    // drawer.
    if (total_amount() == row(vip_, happy_).sum) {
        show(Drawer_Indicator, true);
        setButtonInteractable(Drawer_Btn, true);
        sound(index(Sfx::SumDing));
    }
}

void CustomerOrder::Drawer() {
    if (!Drawer_Btn || !buttonInteractable(Drawer_Btn)) return;
    show(Drawer_Indicator, false);
    setButtonInteractable(Drawer_Btn, false);
    sound(index(Sfx::Drawer));
    // Which press this is comes from Drawer_Close being shown, not from a separate flag.
    // Give_Payment enables the button for the opening press, counting for the closing one.
    if (Drawer_Close && Drawer_Close->shownSelf()) {
        show(CoiHand, true);
        show(Drawer_Close, false);
        show(Drawer_Open, true);
        return;
    }
    show(CoiHand, false);
    startRoutine(subtract());
    show(Drawer_Close, true);
    show(Drawer_Open, false);
}

Routine CustomerOrder::subtract() {
    if (CoinAnim::Instance && Price)
        CoinAnim::Instance->AddCoin(total_amount(), Price->object().position().xy());
    // The full sum is paid before the loop, which runs the total down to 0 for display and would
    // leave nothing to pay.
    paidIntoAlbum(total_amount());
    for (int n = total_amount(); n > 0; --n) {
        co_await wait(0.0005);
        set_total_amount(total_amount() - 1);
    }
    show(Tip, true);
}

void CustomerOrder::TipCoin() {
    // Taken once: the tip hides as it is taken.
    if (!Tip || !Tip->shownInHierarchy()) return;
    const Row r = row(vip_, happy_);
    // Drawn once into a local, so the coin animation and the album get the same number.
    const int tip = drawTip(random(), r);
    if (CoinAnim::Instance) CoinAnim::Instance->AddCoin(tip, Tip->position().xy());
    paidIntoAlbum(tip);
    sound(index(Sfx::TipChime));
    show(Tip, false);
    if (mood_) {
        mood_->Walk = true;
        mood_->ChangeTransition();
    }
    restartClip(CharacterMove, "Move");
}

// Called twice for a customer, first with the sum and then with the tip, for example 300 and then
// 40. Without a GameManager there is no album id and nothing is recorded.
void CustomerOrder::paidIntoAlbum(int coins) {
    if (GameManager* game = GameManager::Instance) pouchAlbum::addCoins(engine(), game->AlbumId, coins);
}

void CustomerOrder::NextCustomer() {
    if (leaving_) return;
    leaving_ = true;
    // Set ahead of the load, so the flag is already in place when the menu comes up.
    if (GameManager::Instance) GameManager::Instance->CustomerScene = true;
    scenes().load("MainMenu");
}

} // namespace pp
