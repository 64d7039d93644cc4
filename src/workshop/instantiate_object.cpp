/*
 * Spawns decorations under the placement point and keeps the page's account of them. KeyChains
 * chooses by Done between a fresh start and a replacement; InstantiateItem hands the decoration
 * its page and item, and the decoration reports back through decorationConfirmed or
 * decorationRemoved, both of which set Done again.
 */
#include "workshop/instantiate_object.h"

#include "casemaking/my_drag_script.h"
#include "platform/entry.h"
#include "platform/image.h"
#include "platform/object_helpers.h"
#include "shell/game_manager.h"
#include "shell/sounds.h"
#include "shop/order_values_check.h"
#include "workshop/instantiate_options.h"

#include <string>

namespace pp {

namespace {
constexpr const char* decorationTag = "IntanceObject";

// The keychains' drag box about the point (they hang lower than the stickers and diamonds).
constexpr float keychainX1 = -300, keychainX2 = 200, keychainY1 = -500, keychainY2 = 550;
} // namespace

void InstantiateObject::InstantiateItem(int i) {
    const Sprite* picture = entry(ObjSprites, i, "the decoration station has no picture");
    if (!picture || !InstantiatePoint || !InstantiateObj) return;
    restartClip(Bottom, "Close");
    InstantiatePoint->setShown(true);
    DisableAnim();
    firstUse();
    playSfx(Sfx::Click);
    SelectButton(i);

    Object* made = engine().spawn(InstantiateObj, InstantiatePoint);
    if (!made) return;
    if (Object* shown = entry(made->children(), 0, "the decoration has no picture"))
        if (auto* image = shown->get<Image>()) {
            image->sprite = *picture;
            image->setNativeSize();
        }
    // z starts at 10, so the first decoration lies at depth -10 and the next at -12, each apart
    // from the one before.
    made->setLocalPosition({0, 0, -static_cast<float>(z)});
    z += 2;
    if (object().name == "KeyChains")
        if (auto* drag = made->get<MyDragScript>()) {
            drag->X1 = keychainX1;
            drag->X2 = keychainX2;
            drag->Y1 = keychainY1;
            drag->Y2 = keychainY2;
        }
    if (auto* options = made->get<InstantiateOptions>()) {
        options->creator = this;
        options->item = i;
    }
}

void InstantiateObject::KeyChains(int i) {
    if (Done) {
        Done = false;
        DestoryAll();
        InstantiateItem(i);
    } else {
        // Made first, then cleared: with one pending the list holds two, and DestoryAll takes the
        // old one and spares the last.
        InstantiateItem(i);
        DestoryAll();
    }
}

void InstantiateObject::DestoryAll() {
    if (!InstantiatePoint) return;
    // Only decorations: the point's own pictures stay. One already on its way out is not counted.
    std::vector<Object*> decorations;
    for (Object* c : InstantiatePoint->children())
        if (c->tag == decorationTag && !c->destroyRequested()) decorations.push_back(c);
    // Written as k + 1 < size because size - 1 would wrap round on an empty list.
    for (size_t k = 0; k + 1 < decorations.size(); ++k)
        decorations[k]->destroy();
}

Order_values_Check* InstantiateObject::recorder() const {
    for (Object* b : Buttons)
        if (auto* r = b ? b->get<Order_values_Check>() : nullptr) return r;
    return nullptr;
}

void InstantiateObject::decorationConfirmed(int item) {
    Done = true;
    confirmed_ = item;
}

void InstantiateObject::decorationRemoved() {
    Done = true;
    // With item 2 confirmed and a try of item 5 removed, 2 is written again; before the first
    // confirmation it is -1.
    if (Order_values_Check* r = recorder()) r->write(confirmed_);
}

} // namespace pp
