/*
 * Wipes the sprayed drops away and ends the towel stage after the last one. Touches go through
 * rubDrop until it reports the drop gone; then the count rises, the dust fades and the drop is
 * destroyed. Reaching dropCount() starts finish(), which closes the towel and opens the next
 * stage.
 */
#include "workshop/level2_towel.h"

#include "ads/interstitial_manager.h"
#include "casemaking/my_drag_script.h"
#include "platform/entry.h"
#include "platform/image.h"
#include "platform/object_helpers.h"
#include "shell/game_manager.h"
#include "shell/sound_manager.h"
#include "workshop/cleaning.h"

namespace pp {

namespace {
Object* dustOfCase(const WeakList<Object>& dust) {
    const int shape = GameManager::Instance ? GameManager::Instance->CaseSelect : 0;
    return entry(dust, shape, "the towel has no dust for case shape");
}
} // namespace

void Level2Towel::onTriggerEnter(const Contact& c) {
    Object* drop = c.other.get();
    if (!drop || drop->tag != "WaterDrop" || ended_) return;
    // A destroyed drop can still report a touch in the same step; the list keeps it from being
    // counted twice.
    for (const Weak<Object>& w : wiped_)
        if (w == drop) return;
    // Null for a silent variant, which skips both the wipe sound and its stop below.
    SoundManager* sound = wipeAloud() ? SoundManager::Instance.get() : nullptr;
    // Starts only when the effects channel is idle, so quick touches do not restart the sound.
    if (sound && sound->effects() && !sound->effects()->isPlaying()) sound->PlaySound(Sfx::Wipe);
    Image* picture = drop->get<Image>();
    if (!picture) return;
    if (rubDrop(*picture)) {
        ++i;
        wiped_.emplace_back(drop);
        fadeDust(dustOfCase(Dust));
        (drop->parent() ? drop->parent() : drop)->destroy();
    }
    if (i >= dropCount()) {
        ended_ = true;
        if (sound && sound->effects()) sound->effects()->stop();
        // Seven drops at 0.1 take about 0.7 off the dust, so what remains is removed here.
        if (Object* dust = dustOfCase(Dust)) dust->destroy();
        startRoutine(finish());
    }
}

Routine Level2Towel::finish() {
    co_await wait(0.3);
    if (auto* drag = get<MyDragScript>()) drag->setEnabled(false);
    restartClip(&object(), "Close");
    restartClip(BottomBar, "Close");
    co_await wait(1.0);
    object().setShown(false);
    nextStage(2);
    if (!oneTime) {
        if (interstitialManager::instance) interstitialManager::instance->showInterstitial_Pause(false);
        oneTime = true;
    }
}

} // namespace pp
