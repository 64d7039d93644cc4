/*
 * Swaps the brush's stamp through a timed routine: ChangeTexture takes a choice and shuts out
 * others with check, change applies it between the two clips, and onDisable completes one cut
 * short.
 */
#include "workshop/glitters.h"

#include "platform/engine.h"
#include "platform/entry.h"
#include "platform/object_helpers.h"
#include "platform/touch_painter.h"
#include "shell/sounds.h"

namespace pp {

void Glitters::ChangeTexture(int i) {
    if (!check || !entry(GlitterTexture, i, "the glitter station has no glitter")) return;
    if (a) playSfx(Sfx::Click);
    firstUse();
    check = false;
    if (GlitterBrush) {
        restartClip(GlitterBrush, "Close");
        GlitterBrush->setShown(true);
    }
    DisableAnim();
    SelectButton(i);
    // Set before the routine starts, so onDisable can tell a choice still waiting out its 0.5 s
    // from one already applied.
    pending_ = i;
    startRoutine(change(i));
}

void Glitters::apply(int i) {
    pending_ = -1;
    const Sprite* picture = entry(GlitterTexture, i, "the glitter station has no glitter");
    auto* painter = GlitterBrush ? GlitterBrush->get<TouchPainter>() : nullptr;
    if (!picture || !painter) return;
    painter->brush.texture = engine().picturePixels(picture->texture);
    // Tiled and tinted white, the picture repeats along the strokes in its own colours.
    painter->brush.fit = TextureFit::Tile;
    painter->brush.color = Color::white();
}

Routine Glitters::change(int i) {
    co_await wait(applySeconds);
    apply(i);
    restartClip(GlitterBrush, "Open");
    co_await wait(settleSeconds);
    check = true;
}

void Glitters::onDisable() {
    if (pending_ >= 0) apply(pending_);
    // The brush is this page's tool: it goes with the page (and lets go if it is held).
    if (GlitterBrush) GlitterBrush->setShown(false);
}

} // namespace pp
