#pragma once
#include "platform/scene.h"

namespace pp {

// A test bench for the shop's orders: the order card for random orders, a selection panel that
// asks for the ordered sticker, and items to drag with each setting of the two drag handlers.
void buildOrdersGalleryScene(Scene& scene);

} // namespace pp
