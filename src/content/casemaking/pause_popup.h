#pragma once
// The making line's pause popup: a break from the line, or back home.
#include "casemaking/case_make_scenes.h"
#include "platform/ui_builder.h"

namespace pp::making {

Object* buildPausePopup(Node canvas, CaseMakeScenes* root);

} // namespace pp::making
