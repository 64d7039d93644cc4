/*
 * Carries a colour choice to the spray in two steps. ChangeBottle closes check against further
 * choices, recolours the particles and starts change, which applies the paint after the first wait
 * and opens check after the second. pending_ holds the choice in between; applyPaint clears it, so
 * the routine or onDisable applies a choice, not both.
 */
#include "workshop/color_paint.h"

#include "platform/entry.h"
#include "platform/image.h"
#include "platform/object_helpers.h"
#include "platform/particle_emitter.h"
#include "platform/touch_painter.h"
#include "shell/sounds.h"

namespace pp {

Object* ColorPaint::bottle() const {
    return PaintBottleDefault ? PaintBottleDefault->object().parent() : nullptr;
}

void ColorPaint::onEnable() {
    check = true;
    HighlightFirst();
    // The bottle comes back with the page once a colour was chosen.
    if (Object* b = bottle(); b && !a) b->setShown(true);
}

void ColorPaint::onDisable() {
    if (pending_ >= 0) applyPaint(pending_);
    // The hide ends the routine that would have opened check again, so it is opened here.
    check = true;
    if (Object* b = bottle()) b->setShown(false);
}

void ColorPaint::ChangeBottle(int i) {
    if (!check) return;
    firstUse();
    playSfx(Sfx::Click);
    check = false;
    if (Object* b = bottle()) b->setShown(true);
    DisableAnim();
    SelectButton(i);
    changeColor(i);
    pending_ = i;
    startRoutine(change(i));
}

void ColorPaint::changeColor(int i) {
    const Color* c = entry(PaintColor, i, "the paint station has no colour");
    if (c && Particles) Particles->setStartColor(*c);
}

Routine ColorPaint::change(int i) {
    co_await wait(0.5);
    applyPaint(i);
    restartClip(bottle(), "Open");
    co_await wait(1.0);
    check = true;
}

void ColorPaint::applyPaint(int i) {
    pending_ = -1;
    // Paint, bottle picture and label are looked up separately, so a missing entry in one list
    // does not hold back the others.
    if (const Color* c = entry(PaintColor, i, "the paint station has no colour"))
        if (auto* painter = Paint ? Paint->get<TouchPainter>() : nullptr) painter->brush.color = *c;
    if (const Sprite* s = entry(BottleColors, i, "the paint station has no bottle picture"); s && BottleColor)
        BottleColor->sprite = *s;
    if (const Sprite* s = entry(ColorCode, i, "the paint station has no colour label"); s && ColorNo)
        ColorNo->sprite = *s;
}

} // namespace pp
