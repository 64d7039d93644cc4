#pragma once
// The objects every scene carries so that they exist before their first reader: the shared game
// state, the order object, the sound player and the notice of a saved game in trouble. In every
// scene but the first, they are copies that give way to the ones kept from before.
#include "platform/scene.h"
#include "platform/ui_builder.h"

namespace pp {

void addSharedObjects(Scene& scene);

// The opening of a scene the player moves on from: the shared objects, then the root canvas
// "Canvas" carrying the scene changer. Returns the canvas.
Node openScene(Scene& scene);

} // namespace pp
