/*
 * Carries a fabric choice from the button press to the finished case. changeFabric resets the
 * piece, hides the placed fabric and keeps the item in current_tex; EndWork later leads to apply,
 * which uses that item for the piece and the case. The case shape is read afresh from GameManager
 * at each step, so the per-shape lists follow the shape selected at that moment. pending_ covers
 * the time between EndWork and apply, and lets onDisable finish a change whose routine was cut
 * short.
 */
#include "workshop/textures.h"

#include "casemaking/my_drag_script.h"
#include "platform/canvas_group.h"
#include "platform/collider.h"
#include "platform/entry.h"
#include "platform/image.h"
#include "platform/material.h"
#include "platform/object_helpers.h"
#include "platform/paint_surface.h"
#include "shell/game_manager.h"
#include "shell/sounds.h"
#include "shop/order_values_check.h"

namespace pp {

namespace {
int shownShape() {
    return GameManager::Instance ? GameManager::Instance->CaseSelect : 0;
}

Image* pieceImage(Object* piece) {
    return piece ? piece->get<Image>() : nullptr;
}
} // namespace

void Textures::awake() {
    setInstance(instance, this);
}

Image* Textures::placed() const {
    return entry(PlacedFabric, shownShape(), "the fabric station has no placed fabric for case shape");
}

void Textures::onEnable() {
    if (FabricWork) FabricWork->setShown(true);
    if (Image* p = placed(); p && p->object().parent()) p->object().parent()->setShown(true);
    changeFabric(0);
}

void Textures::onDisable() {
    // Still true only when the page goes within the first second after EndWork; later than that
    // the routine has already called apply.
    if (pending_) apply();
    if (FabricWork) FabricWork->setShown(false);
    if (Image* p = placed(); p && p->object().parent()) p->object().parent()->setShown(false);
}

void Textures::changeFabric(int i) {
    DisableAnim();
    firstUse();
    playSfx(Sfx::Click);
    if (DragFabric) {
        // Back where it was made: a piece left lying on the case would be laid again at once.
        if (auto* drag = DragFabric->get<MyDragScript>()) DragFabric->setLocalPosition(drag->LocalPosition);
        DragFabric->setLocalScale({1, 1, 1});
    }
    // Texture_Trigger shows this again when the piece is laid, so it is hidden here and takes the
    // new sprite below.
    Image* p = placed();
    if (p) p->object().setShown(false);
    SelectButton(i);
    const Sprite* look = entry(Fabrics, i, "the fabric station has no piece for item");
    if (Image* img = pieceImage(DragFabric)) {
        if (look) img->sprite = *look;
        img->setEnabled(true);
    }
    if (p && look) p->sprite = *look;
    if (DragFabric) {
        restartClip(DragFabric, "In");
        // Laying the piece switched off its drag script and collider; without this a second choice
        // could be neither dragged nor laid.
        if (auto* drag = DragFabric->get<MyDragScript>()) drag->setEnabled(true);
        if (auto* reach = DragFabric->get<BoxCollider>()) reach->setEnabled(true);
        if (auto* group = DragFabric->get<CanvasGroup>()) group->blocksRaycasts = true;
    }
    if (Hand) {
        Hand->setShown(true);
        restartClip(Hand, "Show");
    }
    current_tex = i;
}

void Textures::EndWork() {
    pending_ = true;
    // With the page going away the sequence would end unfinished: the fabric goes on at once.
    if (activeAndEnabled())
        startRoutine(endWork());
    else
        apply();
}

Routine Textures::endWork() {
    co_await wait(1.0);
    apply();
    co_await wait(1.0);
    restartClip(BottomMenu, "Open");
}

// A lookup that comes back null skips only its own step: a shape without cut pieces still gets its
// look and its trim.
void Textures::apply() {
    // Cleared first, so a page hidden during the routine's second wait does not apply the fabric
    // again.
    pending_ = false;
    const int shape = shownShape();
    const std::vector<Sprite>* cut =
        entry(CutFabrics, shape, "the fabric station has no cut pieces for case shape");
    const std::vector<Sprite>* looks =
        entry(case_Texture, shape, "the fabric station has no looks for case shape");
    if (Image* img = pieceImage(DragFabric)) {
        if (const Sprite* s =
                cut ? entry(*cut, current_tex, "the fabric station has no cut piece for item") : nullptr)
            img->sprite = *s;
        // The image has been off since the piece was laid; it returns with the cut sprite as the
        // placed fabric is hidden below.
        img->setEnabled(true);
    }
    if (Object* c = entry(AllCases, shape, "the fabric station has no case for shape")) {
        // The paint is cleared even when no look is found for the item.
        if (auto* surface = c->get<PaintSurface>()) surface->clear();
        const Sprite* look =
            looks ? entry(*looks, current_tex, "the fabric station has no look for item") : nullptr;
        auto* image = c->get<Image>();
        if (look && image && image->material) image->material->setTexture(Material::mainTex, *look);
    }
    if (Object* trim = entry(Trim, shape, "the fabric station has no trim for case shape"))
        trim->setShown(true);
    if (Image* p = placed()) p->object().setShown(false);
    restartClip(DragFabric, "Scale");
    restartClip(DragFabric, "Close");
    // The order's background is what the case wears now.
    if (auto* record = get<Order_values_Check>()) record->Click(current_tex);
}

} // namespace pp
