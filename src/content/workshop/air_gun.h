#pragma once
// The air-gun stage: the gun ("AirGun": its trigger "Button" under the grip, the lamps "Circle" and
// "Line", the puffs "Air" from the nozzle) and its progress panel ("ProgressInfo", child 0 the fill).
#include "content/workshop/case_objects.h"
#include "platform/ui_builder.h"
#include "workshop/air_gun_level2.h"

namespace pp::workshop {

// The gun, hidden until its stage, and its progress panel over the case, both under `parent`.
AirGunLevel2* buildAirGun(Node parent, const CaseParts& cases, Canvas* canvas);

} // namespace pp::workshop
