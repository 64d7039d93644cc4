/*
 * Stores the picked index as given; without a GameManager the choice is dropped.
 */
#include "casemaking/case_selection.h"

#include "shell/game_manager.h"

namespace pp {

void CaseSelection::CaseSelect(int i) {
    if (GameManager::Instance) GameManager::Instance->CaseSelect = i;
}

} // namespace pp
