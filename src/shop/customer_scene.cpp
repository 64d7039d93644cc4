/*
 * Runs the shop counter as a loop over customers. init draws one and starts the walk-in, WalkFalse
 * takes the arrival and starts the timed dialogue, and the player's answer then leads either
 * through NextScene to the case panel or through SkipBtn to NextCustomer, which clears the counter
 * and calls init again. The timed steps are routines that CancelOrder stops, also when the panel
 * is hidden. The guard flags keep late clicks and clip ends from acting twice, and init resets
 * them.
 */
#include "shop/customer_scene.h"

#include "ads/interstitial_manager.h"
#include "platform/animator.h"
#include "platform/entry.h"
#include "platform/object_helpers.h"
#include "platform/random.h"
#include "shell/game_manager.h"
#include "shell/menu_scenes.h"
#include "shell/saved_keys.h"
#include "shop/change_animation_state.h"
#include "shop/order_values.h"

namespace pp {

namespace {
void show(Object* o, bool on) {
    if (o) o->setShown(on);
}
} // namespace

void CustomerScene::awake() {
    setInstance(instance, this);
    show(customerDialogue, false);
    show(userDialogue, false);
}

void CustomerScene::onEnable() {
    if (GameManager::Instance) GameManager::Instance->VIPCustomer = false;
    init();
    for (Object* icon : avatarIcon)
        show(icon, false);
    const int picture = SavedKeys::Picture.readIndex(prefs(), static_cast<int>(avatarIcon.size()));
    show(entry(avatarIcon, picture, "the shop has no player icon"), true);
}

// Null when the index has no character or the character has no ChangeAnimationState, so callers
// test the result.
ChangeAnimationState* CustomerScene::shownCharacter() const {
    Object* o = entry(Characters, character, "the shop has no customer character");
    return o ? o->get<ChangeAnimationState>() : nullptr;
}

void CustomerScene::showOnly(const std::vector<Object*>& bubbles, int i) {
    // The whole set is hidden first, so no earlier bubble stays up beside the new one.
    for (Object* b : bubbles)
        show(b, false);
    show(entry(bubbles, i, "the shop has no speech bubble"), true);
}

void CustomerScene::init() {
    arrived_ = looked_ = decided_ = leaving_ = false;
    GameManager* game = GameManager::Instance;
    int c;
    // The count is only read here and moves in WalkFalse. If the panel is hidden before a VIP
    // arrives, the next draw is still a VIP.
    if (SavedKeys::count.read(prefs()) >= 2) {
        c = random().range(2, 4);
        // 5 - c swaps 2 and 3, as 1 - c below swaps 0 and 1. With 2 saved, a draw of 2 becomes 3
        // and a draw of 3 stays, so either way 3 comes next.
        if (c == SavedKeys::VIPCustomer.read(prefs())) c = 5 - c;
        if (game) game->VIPCustomer = true;
        SavedKeys::VIPCustomer.write(prefs(), c);
    } else {
        c = random().range(0, 2);
        if (c == SavedKeys::Customer.read(prefs())) c = 1 - c;
        if (game) game->VIPCustomer = false;
        SavedKeys::Customer.write(prefs(), c);
    }
    // Must come before the order card is shown, because OrderIds copies these values when it is
    // enabled.
    if (Order_Values::instance) Order_Values::instance->Random_Values();
    character = c;
    // The voice of whoever speaks next follows this: saved before anything of the customer shows.
    SavedKeys::customerGender.write(prefs(), c == 3 ? 1 : 0);
    show(RewardBtn, true);
    show(entry(Characters, c, "the shop has no customer character"), true);
    restartClip(CharacterMove, "Move");
    if (ChangeAnimationState* ch = shownCharacter()) {
        ch->Walk = true;
        if (auto* a = ch->get<Animator>()) a->setBool("Idle2", false);
        ch->ChangeTransition();
    }
}

void CustomerScene::WalkFalse() {
    if (arrived_) return;
    arrived_ = true;
    const int n = SavedKeys::count.read(prefs());
    if (ChangeAnimationState* ch = shownCharacter()) {
        ch->Walk = false;
        ch->ChangeTransition();
    }
    // The same boundary as init's >= 2, so the count wraps on the VIP's own arrival: 0 gives 1, 1
    // gives 2, 2 gives 0.
    if (n > 1) {
        SavedKeys::count.write(prefs(), 0);
        idGet = 2;
    } else {
        SavedKeys::count.write(prefs(), n + 1);
        idGet = 1;
    }
    startRoutine(delay());
}

Routine CustomerScene::delay() {
    show(customerDialogue, true);
    showOnly(iWantThis, 0);
    co_await wait(2.5);
    // The player's bubbles are cleared before their panel is shown, so it does not come up with
    // one left from an earlier talk.
    allUserTextOff();
    show(userDialogue, true);
    showOnly(letMeCheck, 0);
    co_await wait(2.5);
    showOnly(iWantThis, 1);
    show(Order, true);
    restartClip(Order, "Order");
    co_await wait(3.5);
    showOnly(letMeCheck, 1);
    co_await wait(3.5);
    show(pouchObjects, true);
    show(customerDialogue, false);
    show(userDialogue, false);
}

void CustomerScene::allDoneMoveOnGame() {
    // Testing decided_ as well refuses OK once the customer has been skipped and is walking out.
    if (looked_ || decided_) return;
    looked_ = true;
    show(pouchObjects, false);
    show(userDialogue, true);
    showOnly(letMeCheck, 2);
    startRoutine(delayAfterDone());
}

Routine CustomerScene::delayAfterDone() {
    co_await wait(2.5);
    show(customerDialogue, true);
    show(userDialogue, true);
    showOnly(iWantThis, 2);
    co_await wait(3.0);
    if (idGet == 1 || idGet == 2) {
        show(customerDialogue, false);
        show(userDialogue, false);
        show(TapToStart, true);
    }
}

void CustomerScene::allCustomerTextOff() {
    for (Object* b : iWantThis)
        show(b, false);
}

void CustomerScene::allUserTextOff() {
    for (Object* b : letMeCheck)
        show(b, false);
}

void CustomerScene::RewardCustomer() {
    if (decided_) return;
    decided_ = true;
    show(RewardBtn, false);
    NextScene();
    if (interstitialManager::instance) interstitialManager::instance->showInterstitial_Pause(true);
}

void CustomerScene::NextScene() {
    // Tests leaving_ and not decided_, because RewardCustomer has already set decided_ by the time
    // it calls this.
    if (leaving_) return;
    leaving_ = true;
    decided_ = true;
    show(TapToStart, false);
    restartClip(Machine, "In");
    restartClip(Phone, "In");
    // Tells CancelOrder that there are props to send back out.
    propsIn_ = true;
    startRoutine(waitForCases());
}

Routine CustomerScene::waitForCases() {
    // CancelOrder stops this wait too, so hiding the panel within the 4 s drops the menu change.
    co_await wait(4.0);
    if (MenuScenes::instance) MenuScenes::instance->ChangeMenu(2);
}

void CustomerScene::SkipBtn() {
    if (decided_) return;
    // Shuts out OK, accepting and a second skip until init draws the next customer.
    decided_ = true;
    show(pouchObjects, false);
    if (ChangeAnimationState* ch = shownCharacter()) {
        ch->Walk = true;
        if (auto* a = ch->get<Animator>()) a->setBool("Idle2", false);
        ch->ChangeTransition();
        ch->Customer_Mood(false);
    }
    restartClip(CharacterMove, "MoveOut");
    show(RewardBtn, false);
}

void CustomerScene::NextCustomer() {
    // Must run before init: the other way round it would hide the new character and stay in the
    // way of the walk-in.
    CancelOrder();
    if (GameManager::Instance) GameManager::Instance->VIPCustomer = false;
    init();
}

void CustomerScene::CancelOrder() {
    // Routines stop first, so no pending dialogue step can show a bubble again after the clearing
    // below.
    stopRoutines();
    for (Object* c : Characters)
        show(c, false);
    if (Order) {
        // Scaled to nothing so the card is not at full size when next shown, before the "Order"
        // clip grows it.
        Order->setLocalScale({0, 0, 0});
        Order->setShown(false);
    }
    allCustomerTextOff();
    allUserTextOff();
    for (Object* o : {pouchObjects, TapToStart, customerDialogue, userDialogue})
        show(o, false);
    // The props came in for this order: they leave with it (a hidden panel plays it when shown).
    if (propsIn_) {
        restartClip(Machine, "Out");
        restartClip(Phone, "Out");
        propsIn_ = false;
    }
}

} // namespace pp
