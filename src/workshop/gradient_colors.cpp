/*
 * Runs a gradient choice from the button press to the finished look. ChangeGradient readies the
 * bottle, the particles and the picture over the case; the bottle's trigger then raises that
 * picture's opacity and calls DoneWork, which puts the gradient into the case's material. The two
 * ends are joined by current, from which DoneWork finds the picture, and by ch, which the bottle
 * clears as it closes the bar.
 */
#include "workshop/gradient_colors.h"

#include "casemaking/my_drag_script.h"
#include "platform/canvas_group.h"
#include "platform/collider.h"
#include "platform/entry.h"
#include "platform/image.h"
#include "platform/material.h"
#include "platform/object_helpers.h"
#include "platform/paint_surface.h"
#include "platform/particle_emitter.h"
#include "shell/game_manager.h"
#include "shell/sounds.h"
#include "shop/order_values_check.h"
#include "workshop/gradient_bottle.h"

namespace pp {

namespace {
int shownShape() {
    return GameManager::Instance ? GameManager::Instance->CaseSelect : 0;
}

void show(Image* image, const std::vector<Sprite>& sprites, int i) {
    if (const Sprite* s = entry(sprites, i, "the gradient station has no picture for item"); s && image)
        image->sprite = *s;
}
} // namespace

void GradientColors::awake() {
    setInstance(Instance, this);
}

void GradientColors::start() {
    // The pp:: is needed: inside this class the plain name GradientBottle is the sticker's Image
    // member, which hides the component type.
    if (auto* bottle = Bottle ? Bottle->get<pp::GradientBottle>() : nullptr) Particles = bottle->Particles;
}

Image* GradientColors::picture() const {
    return entry(GradientImg, shownShape(), "the gradient station has no picture for case shape");
}

void GradientColors::onEnable() {
    if (Bottle) Bottle->setShown(true);
    if (Image* img = picture()) img->object().setShown(true);
    show(No_Gradient, GradientNo, 0);
    show(GradientBottle, GradientSticker, 0);
    DisableAnim();
}

void GradientColors::onDisable() {
    if (Bottle) Bottle->setShown(false);
    if (Image* img = picture()) img->object().setShown(false);
}

void GradientColors::ChangeGradient(int i) {
    DisableAnim();
    firstUse();
    playSfx(Sfx::Click);
    ch = true;
    show(No_Gradient, GradientNo, i);
    show(GradientBottle, GradientSticker, i);
    Image* img = picture();
    // Finishing a gradient switches off the picture's box, the bottle's drag handler and its touch
    // blocking, so a choice turns all three on again.
    if (img)
        if (auto* box = img->get<BoxCollider>()) box->setEnabled(true);
    if (Bottle) {
        restartClip(Bottle, "Open");
        if (auto* drag = Bottle->get<MyDragScript>()) drag->setEnabled(true);
        if (auto* group = Bottle->get<CanvasGroup>()) group->blocksRaycasts = true;
    }
    SelectButton(i);
    current = i;
    changeGradient(i);
    const GradientPouch* pouch =
        entry(Gradient, shownShape(), "the gradient station has no pictures for case shape");
    // The sprite changes but the opacity does not: a picture faded in to 0.5 goes on from 0.5 with
    // the new gradient, and at 0.2 a second needs 2.4 s more to reach 0.98.
    if (pouch && img) show(img, pouch->Gradients, i);
}

void GradientColors::changeGradient(int i) {
    if (const ColorGradient* g = entry(Colors, i, "the gradient station has no colours for item");
        g && Particles)
        Particles->setColorOverLifetime(*g);
}

void GradientColors::DoneWork() {
    Object* c = entry(AllCases, shownShape(), "the gradient station has no case for shape");
    // Without a case for the shape nothing is cleared, shown or recorded.
    if (!c) return;
    if (auto* surface = c->get<PaintSurface>()) surface->clear();
    const GradientPouch* pouch =
        entry(Gradient, shownShape(), "the gradient station has no pictures for case shape");
    const Sprite* look =
        pouch ? entry(pouch->Gradients, current, "the gradient station has no picture for item") : nullptr;
    auto* image = c->get<Image>();
    if (look && image && image->material) image->material->setTexture(Material::mainTex, *look);
    if (Object* trim = entry(Trim, shownShape(), "the gradient station has no trim for case shape"))
        trim->setShown(true);
    // The order's background follows what the case wears: gradients 0-4 are backgrounds 30-34,
    // the others none an order has.
    if (auto* record = get<Order_values_Check>()) record->Click(current < 5 ? 30 + current : -1);
}

} // namespace pp
