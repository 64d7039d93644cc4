#include "workshop/gradient_bottle.h"

#include "casemaking/my_drag_script.h"
#include "platform/canvas_group.h"
#include "platform/collider.h"
#include "platform/image.h"
#include "platform/object_helpers.h"
#include "platform/particle_emitter.h"
#include "workshop/gradient_colors.h"
#include "workshop/level2_load.h"

#include <algorithm>

namespace pp {

namespace {
constexpr int sprayClip = 4;
constexpr float fadeRate = 0.2f, applied = 0.98f;

void toolSound(bool on) {
    if (Level2Load::Instance) Level2Load::Instance->PlayToolSound(on, sprayClip);
}
} // namespace

void GradientBottle::onPointerDown(PointerEvent&) {
    held_ = true;
    toolSound(true);
    if (Particles) Particles->play();
}

// Only this bottle's press started the loop, so only its release stops it.
void GradientBottle::letGo() {
    if (!held_) return;
    held_ = false;
    toolSound(false);
    if (Particles) Particles->stop();
}

void GradientBottle::onTriggerStay(const Contact& c, double stepLength) {
    Object* other = c.other.get();
    GradientColors* station = GradientColors::Instance;
    if (!other || other->name != "Gradient" || !station) return;
    if (station->ch) {
        station->ch = false;
        restartClip(Bottom, "Close");
    }
    auto* img = other->get<Image>();
    if (!img) return;
    const float a = std::min(1.0f, img->color.a + fadeRate * static_cast<float>(stepLength));
    img->color = Color{1, 1, 1, a};
    if (a < applied) return;
    // The spray stops even under a resting finger: the sound, the particles, the press.
    letGo();
    toolSound(false);
    if (Particles) Particles->stop();
    if (auto* box = other->get<BoxCollider>()) box->setEnabled(false);
    restartClip(&object(), "Close");
    if (auto* drag = get<MyDragScript>()) drag->setEnabled(false);
    // Faded away, it lets touches through to the case until a choice brings it back.
    if (auto* group = get<CanvasGroup>()) group->blocksRaycasts = false;
    restartClip(Bottom, "Open");
    station->DoneWork();
    img->color = Color{1, 1, 1, 0};
}

} // namespace pp
