#include "workshop/texture_trigger.h"

#include "casemaking/my_drag_script.h"
#include "platform/canvas_group.h"
#include "platform/collider.h"
#include "platform/entry.h"
#include "platform/image.h"
#include "platform/object_helpers.h"
#include "shell/game_manager.h"
#include "shell/sounds.h"
#include "workshop/textures.h"

#include <string>

namespace pp {

Object* Texture_Trigger::line() const {
    const int shape = GameManager::Instance ? GameManager::Instance->CaseSelect : 0;
    return entry(Dots, shape, "the fabric piece has no cut line for case shape");
}

Object* Texture_Trigger::cutter() const {
    Object* parent = object().parent();
    return parent && parent->children().size() > 1 ? parent->children()[1] : nullptr;
}

void Texture_Trigger::onTriggerEnter(const Contact& c) {
    Object* zone = c.other.get();
    if (!zone || zone->name != "Fabrics") return;
    // Only a piece in the hand is laid: one already lying there (cut, or on its way home) is not.
    auto* drag = get<MyDragScript>();
    if (!drag || !drag->enabled()) return;
    playSfx(Sfx::FabricThump);
    restartClip(BottomMenu, "Close");
    if (auto* img = get<Image>()) img->setEnabled(false);
    drag->setEnabled(false);
    // Laid, the piece meets nothing more until it is chosen again.
    if (auto* reach = get<BoxCollider>()) reach->setEnabled(false);
    const auto& parts = zone->children();
    if (!parts.empty()) object().setPosition(parts[0]->position());
    object().setLocalScale({1.1f, 1, 0});
    for (size_t i = 0; i < parts.size() && i < 2; ++i)
        parts[i]->setShown(true);
    if (Textures::instance && Textures::instance->Hand) Textures::instance->Hand->setShown(false);
    if (Object* tool = cutter()) {
        tool->setShown(true);
        restartClip(tool, "In");
    }
    if (Hand) {
        Hand->setShown(true);
        restartClip(Hand,
                    "Show" + std::to_string(GameManager::Instance ? GameManager::Instance->CaseSelect : 0));
    }
}

void Texture_Trigger::EnableDot() {
    Object* dots = line();
    if (!dots) return;
    // The line takes the cutter again (a cut ended before the cutter's run came round).
    if (auto* box = dots->get<BoxCollider>()) box->setEnabled(true);
    Object* tool = cutter();
    for (Object* dot : dots->children()) {
        if (auto* shape = dot->get<BoxCollider>()) shape->setEnabled(true);
        if (auto* img = dot->get<Image>()) img->color = Color::white();
        dot->setLocalScale({1, 1, 1});
        if (tool) {
            if (auto* group = tool->get<CanvasGroup>()) group->blocksRaycasts = true;
            if (auto* d = tool->get<MyDragScript>()) d->setEnabled(true);
        }
    }
}

} // namespace pp
