/*
 * Counts sprayed spots and reveals them one after another. A touch on a "Water" object leaves a
 * drop, raises i and starts EnableImage, which after a pause either shows the spot at index i or,
 * once i reaches spotCount(), runs finish(). Subclasses change the count, sound, drop and ending
 * through the virtual methods.
 */
#include "workshop/level2_cleaner.h"

#include "casemaking/my_drag_script.h"
#include "platform/collider.h"
#include "platform/entry.h"
#include "platform/object_helpers.h"
#include "shell/game_manager.h"
#include "shell/sounds.h"
#include "workshop/cleaning.h"

namespace pp {

namespace {
Object* spotsOfCase(const WeakList<Object>& water) {
    const int shape = GameManager::Instance ? GameManager::Instance->CaseSelect : 0;
    return entry(water, shape, "the cleaner has no spots for case shape");
}

// Gives null for a null parent or an index out of range, so calls can be nested without checks in
// between.
Object* spot(Object* all, int i) {
    if (!all || i < 0 || static_cast<size_t>(i) >= all->children().size()) return nullptr;
    return all->children()[static_cast<size_t>(i)];
}
} // namespace

void Level2Cleaner::start() {
    if (Object* all = spotsOfCase(Water)) all->setShown(true);
}

void Level2Cleaner::onTriggerEnter(const Contact& c) {
    Object* touched = c.other.get();
    if (!touched || touched->name != "Water" || ending_) return;
    if (sprayAloud()) playSfx(Sfx::Spritz);
    // i is still the index of the current spot here: the first touch hides the marker of spot 0,
    // so this must come before the increment.
    if (Object* marker = spot(spot(spotsOfCase(Water), i), 0)) marker->setShown(false);
    placeDrop(engine(), Drop, *touched, dropPoint(touched->position()), dropScale());
    ++i;
    if (!object().children().empty()) restartClip(object().children()[0], "Pump");
    startRoutine(EnableImage());
    // Sprayed once: the spot's shape goes.
    if (auto* shape = touched->get<BoxCollider>()) shape->setEnabled(false);
}

Routine Level2Cleaner::EnableImage() {
    co_await wait(0.3);
    // With seven spots, counts 1 to 6 show the spots at those indexes; count 7 falls through to
    // the ending.
    if (i < spotCount()) {
        if (Object* next = spot(spotsOfCase(Water), i)) next->setShown(true);
        co_return;
    }
    // Two spots sprayed in one step both reach here: the end comes once.
    if (ending_) co_return;
    // Set before finish() starts waiting, so touches during the closing are ignored.
    ending_ = true;
    co_await finish();
}

Routine Level2Cleaner::finish() {
    co_await wait(0.5);
    if (auto* drag = get<MyDragScript>()) drag->setEnabled(false);
    restartClip(&object(), "Close");
    co_await wait(1.0);
    object().setShown(false);
    nextStage(1);
}

} // namespace pp
