#pragma once
// Steps the cleaning tools share: a water drop left on a sprayed spot, a drop rubbed by a towel,
// and a cleaning stage handing over to the next.
#include "platform/engine.h"

namespace pp {

class Image;

// Makes a drop from the template under the spot, keeping its world position, then puts it at
// `at` (world units) and scales it by `scale`.
Object* placeDrop(Engine& engine, const Prefab& drop, Object& spot, Vec3 at, float scale);
// One rub of a towel on a drop: a drop at 0.1 opacity or less is wiped (true; the caller removes
// it), else it fades by 0.1.
bool rubDrop(Image& drop);
// The dust over the case fades by 0.1 for a wiped drop.
void fadeDust(Object* dust);
// The workshop moves on to stage `next` (the menu redraws for it).
void nextStage(int next);

} // namespace pp
