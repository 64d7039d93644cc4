#pragma once
// The cleaner stage's spray bottle ("Cleaner"): dragged over the case it sprays the shown spot
// from its nozzle, leaving a drop, and pumps ("Pump" on its child 0) with a puff of mist.
#include "content/workshop/case_objects.h"
#include "platform/engine.h"
#include "platform/ui_builder.h"
#include "workshop/level2_cleaner.h"

namespace pp::workshop {

// The bottle, draggable by its centre in `box` (world units), with its pump, its nozzle's trigger and its
// "Close"; the caller puts the cleaner component on it.
Node sprayBottle(Node parent, std::string name, Vec2 at, Canvas* canvas, Rect box);
// The stage's cleaner, hidden until its stage, spraying the spots of `cases`.
Level2Cleaner* buildCleaner(Node parent, const CaseParts& cases, Canvas* canvas);
// A water drop left on a sprayed spot: tagged "WaterDrop", with a trigger the towel meets.
Prefab waterDrop();

} // namespace pp::workshop
