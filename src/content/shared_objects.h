#pragma once
// The objects every scene carries so that they exist before their first reader: the shared game
// state, the order object and the sound player. In every scene but the first, they are copies that give way to the
// ones kept from before.
#include "platform/scene.h"

namespace pp {

void addSharedObjects(Scene& scene);

} // namespace pp
