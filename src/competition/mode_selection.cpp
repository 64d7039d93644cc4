/*
 * Picks between the open and the locked contest card from one saved value, and carries the unlock
 * from the tap to the payout. unlockMode asks for a video under an id, OnReward acts only on that
 * same id, and unlockMultiMode then saves and swaps the cards. The saved value is read again at
 * each showing, so the cards follow the save and no flag is held here.
 */
#include "competition/mode_selection.h"

#include "ads/ad_calls.h"
#include "platform/object.h"
#include "platform/preset_animation.h"
#include "shell/game_manager.h"
#include "shell/saved_keys.h"
#include "shell/sounds.h"
#include "shell/video_offer.h"

namespace pp {

namespace {
void restartAll(Object* o) {
    if (!o) return;
    if (auto* anim = o->get<PresetAnimation>()) anim->restartAll();
}

void turn(Object* o, float degrees) {
    if (o) o->setLocalRotation(degrees);
}
} // namespace

bool ModeSelection::unlocked(const Prefs& prefs) {
    // Only an exact 5 opens contests; a saved 0 or 1 still reads as locked.
    return SavedKeys::multiplayerLock.read(prefs) == unlockedValue;
}

void ModeSelection::showCards(bool open) {
    if (MultiMode) MultiMode->setShown(open);
    if (MultiModeLock) MultiModeLock->setShown(!open);
}

void ModeSelection::onEnable() {
    showCards(unlocked(prefs()));
    for (Object* card : {SimpleMode, MultiMode, MultiModeLock})
        restartAll(card);
}

void ModeSelection::onDisable() {
    turn(SimpleCase1, -20);
    turn(SimpleCase2, -5);
    turn(SimpleCase3, 6);
    if (VS) VS->setLocalScale({0, 0, 0});
    for (Object* c : {Case1, Case2}) {
        if (!c) continue;
        Vec3 p = c->localPosition();
        // Only the height is kept; x and z both go to 0.
        c->setLocalPosition({0, p.y, 0});
    }
    if (Bottle) Bottle->setShown(false);
}

void ModeSelection::ModeSelect(int i) {
    if (GameManager::Instance) GameManager::Instance->MultiMode = i == 1;
}

void ModeSelection::unlockMode() {
    playSfx(Sfx::Click);
    if (videoReady()) AdCalls::instance->ShowRewarded("unlockMultiMode", *this);
}

void ModeSelection::unlockMultiMode() {
    SavedKeys::multiplayerLock.write(prefs(), unlockedValue);
    playSfx(Sfx::UnlockPop);
    showCards(true);
    // SimpleMode is left out, so an unlock does not replay its intro.
    for (Object* card : {MultiMode, MultiModeLock})
        restartAll(card);
}

void ModeSelection::OnReward(std::string_view rewardId) {
    if (rewardId == "unlockMultiMode") unlockMultiMode();
}

} // namespace pp
