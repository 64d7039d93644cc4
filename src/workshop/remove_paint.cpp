/*
 * Clears the paint surface of the case chosen by CaseSelect; if the case or its surface is
 * missing, only the click is heard.
 */
#include "workshop/remove_paint.h"

#include "platform/entry.h"
#include "platform/paint_surface.h"
#include "shell/game_manager.h"
#include "shell/sounds.h"

namespace pp {

void RemovePaint::Clear() {
    playSfx(Sfx::Click);
    const int shape = GameManager::Instance ? GameManager::Instance->CaseSelect : 0;
    Object* c = entry(AllCases, shape, "the sponge has no case for shape");
    if (auto* surface = c ? c->get<PaintSurface>() : nullptr) surface->clear();
}

} // namespace pp
