/*
 * Carries a decoration from its placement to its removal or its final place on the case. Trigger
 * contacts with the placement point switch the confirm button, the zoom buttons step i, and Ok or
 * Remove ends the placing; both go through leave and report to creator. confirmed_ is one-way:
 * once it is set, contacts, zooms, Ok, Remove and settle do nothing.
 */
#include "workshop/instantiate_options.h"

#include "casemaking/drag.h"
#include "casemaking/my_drag_script.h"
#include "platform/collider.h"
#include "platform/entry.h"
#include "platform/image.h"
#include "platform/object_helpers.h"
#include "shell/game_manager.h"
#include "shell/sounds.h"
#include "workshop/instantiate_object.h"

namespace pp {

namespace {
void tintIcon(Object* button, float alpha) {
    Object* icon = button ? entry(button->children(), 0, "the confirm has no icon") : nullptr;
    if (auto* image = icon ? icon->get<Image>() : nullptr) image->color = Color{1, 1, 1, alpha};
}
} // namespace

void InstantiateOptions::awake() {
    frame_.reset(Border);
    // Zoom steps are reckoned from this scale, so it is taken before one can change it.
    madeScale_ = object().localScale();
}

void InstantiateOptions::start() {
    // InstantiateItem sets creator only after the spawn returns, so the page is looked up here
    // rather than in awake.
    InstantiateObject* page = creator ? creator : InstantiateObject::Instance.get();
    if (auto* drag = get<MyDragScript>(); drag && page) drag->canvas = page->canvas;
}

Object* InstantiateOptions::confirmButton() const {
    Object* frame = frame_.get();
    if (!frame || frame->destroyRequested()) return nullptr;
    return entry(frame->children(), 1, "the options frame has no confirm");
}

bool InstantiateOptions::confirmEnabled() const {
    // The overlap has no flag of its own: pointContact leaves it in the button's interactable
    // state, and this reads it back.
    return !confirmed_ && buttonInteractable(confirmButton());
}

void InstantiateOptions::pointContact(const Contact& c, bool over) {
    if (confirmed_ || c.otherName() != "InstantiatePoint") return;
    Object* confirm = confirmButton();
    if (!confirm) return;
    tintIcon(confirm, over ? 1.0f : 0.5f);
    setButtonInteractable(confirm, over);
}

void InstantiateOptions::zoomTo(int next) {
    playSfx(Sfx::Click);
    i = next;
    // Taken from the scale at creation, not the present one, so a step that interrupts a running
    // zoom still aims at the exact size: i = 3 gives 1.3, i = -3 gives 0.7.
    const float s = 1 + step * static_cast<float>(i);
    zoom_.cancel();
    zoom_ = tweens().scale(object(), {madeScale_.x * s, madeScale_.y * s, madeScale_.z * s}, zoomSeconds);
}

void InstantiateOptions::ZoomIn() {
    if (confirmed_ || i >= steps) return;
    zoomTo(i + 1);
}

void InstantiateOptions::ZoomOut() {
    if (confirmed_ || i <= -steps) return;
    zoomTo(i - 1);
}

void InstantiateOptions::leave() {
    zoom_.cancel();
    playSfx(Sfx::Click);
    if (creator) restartClip(creator->Bottom, "Open");
    if (GameManager::Instance) GameManager::Instance->LeftDone = true;
}

void InstantiateOptions::Remove() {
    if (confirmed_ || object().destroyRequested()) return;
    leave();
    Object* point = object().parent();
    object().destroy();
    if (creator) creator->decorationRemoved();
    if (point) point->setShown(false);
}

void InstantiateOptions::Ok() {
    if (confirmed_ || object().destroyRequested()) return;
    // First: the contact end that hiding the point sends must find the decoration confirmed.
    confirmed_ = true;
    leave();
    // Read before setParent below, after which the parent is the case's object and the point could
    // no longer be reached this way.
    Object* point = object().parent();
    GameManager* game = GameManager::Instance;
    const int shape = game ? game->CaseSelect : 0;
    if (creator)
        if (Object* onCase =
                entry(creator->FinalParent, shape, "the decoration station has no case for shape")) {
            object().setParent(onCase, true);
            const Vec3 p = object().localPosition();
            // x and y stay as they are in the new parent's space; z comes from the game's counter,
            // which then goes up, so the next confirmed decoration gets another depth.
            object().setLocalPosition({p.x, p.y, game ? static_cast<float>(game->z) : 0});
            if (game) ++game->z;
        }
    if (creator) creator->decorationConfirmed(item);
    setHitTest(entry(object().children(), 0, "the decoration has no picture"), false);
    // The engine removes no components: switched off, they are gone for good.
    if (auto* drag = get<Drag>()) drag->setEnabled(false);
    if (auto* drag = get<MyDragScript>()) drag->setEnabled(false);
    if (auto* reach = get<Collider>()) reach->setEnabled(false);
    if (Object* frame = frame_.get()) frame->destroy();
    frame_.reset();
    Border = nullptr;
    if (point) point->setShown(false);
}

void InstantiateOptions::settle() {
    if (confirmed_ || object().destroyRequested()) return;
    if (confirmEnabled())
        Ok();
    else
        Remove();
}

} // namespace pp
