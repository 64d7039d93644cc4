#pragma once
// The towel stage: the towel (its picture "TowelDefault" is the one the towel choice swaps) and
// bar page 1, the choice of four towels.
#include "content/workshop/case_objects.h"
#include "platform/ui_builder.h"
#include "workshop/level2_towel.h"
#include "workshop/towel_menu.h"

namespace pp::workshop {

// A towel (its picture the child "TowelDefault"), draggable by its centre in `box` (world units), with its
// rubbing trigger and its "Close"; the caller puts the towel component on it.
Node towelTool(Node parent, std::string name, Vec2 at, Canvas* canvas, Rect box);
// The stage's towel, hidden until its stage, rubbing the drops and the dust of `cases`.
Level2Towel* buildTowel(Node parent, const CaseParts& cases, Object* bottomBar, Canvas* canvas);
// The towel choice on a bar page: four item buttons (the i-th child named "Button") choosing the
// picture of the towel's TowelDefault.
TowelMenu* buildTowelPage(Node pages, Object* towelDefault);
// Makes the tool draggable, its centre kept in `box` (world units).
void dragInBox(Node tool, Canvas* canvas, Rect box);

} // namespace pp::workshop
