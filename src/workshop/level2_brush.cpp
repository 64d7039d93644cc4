/*
 * Turns a press on the brush into scrubbing of the chosen case's coat. A press raises held_ and
 * the scratch layer's erasing flag, a drag adds the looping sound, and letGo undoes all of it.
 * Pointer up, disabling and EndBrush all go through letGo, so erasing does not outlast the hold.
 */
#include "workshop/level2_brush.h"

#include "casemaking/drag.h"
#include "casemaking/drag_steps.h"
#include "platform/audio_source.h"
#include "platform/entry.h"
#include "platform/object_helpers.h"
#include "platform/scratch_surface.h"
#include "shell/game_manager.h"
#include "shell/saved_keys.h"

namespace pp {

void Level2Brush::awake() {
    if (auto* drag = get<Drag>()) canvas = drag->canvas;
    // Erasing starts off, so the coat stays whole until the first press.
    if (ScratchSurface* s = layer()) s->erasing = false;
}

ScratchSurface* Level2Brush::layer() const {
    const int shape = GameManager::Instance ? GameManager::Instance->CaseSelect : 0;
    Object* coat = entry(Scratch, shape, "the brush has no scrub coat for case shape");
    if (!coat || coat->children().empty()) return nullptr;
    return coat->children()[0]->get<ScratchSurface>();
}

AudioSource* Level2Brush::sound() const {
    return get<AudioSource>();
}

void Level2Brush::applyMute() {
    if (AudioSource* out = sound())
        out->setMuted(SavedKeys::Sound.read(prefs()) == 1 || SavedKeys::Volume.read(prefs()) == 1);
}

void Level2Brush::onPointerDown(PointerEvent& e) {
    held_ = true;
    if (ScratchSurface* s = layer()) s->erasing = true;
    if (Canvas* c = dragCanvas(canvas, object())) snapStep(object(), *c, e.position);
}

void Level2Brush::onBeginDrag(PointerEvent&) {
    // The saved settings are read again at the start of a drag, so a mute changed since start()
    // takes effect.
    applyMute();
    if (AudioSource* out = sound()) {
        out->loop = true;
        out->play();
    }
}

void Level2Brush::onEndDrag(PointerEvent&) {
    applyMute();
    if (AudioSource* out = sound()) out->stop();
}

void Level2Brush::letGo() {
    // Several paths can end the same hold; held_ makes the later calls do nothing.
    if (!held_) return;
    held_ = false;
    if (ScratchSurface* s = layer()) s->erasing = false;
    if (AudioSource* out = sound()) out->stop();
}

void Level2Brush::EndBrush() {
    letGo();
    if (auto* drag = get<Drag>()) drag->setEnabled(false);
    if (Dryer) Dryer->setShown(true);
    restartClip(&object(), "Close");
}

} // namespace pp
