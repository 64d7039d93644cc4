#pragma once
#include "platform/scene.h"

namespace pp {

// A test bench for the workshop's other cleaning tools: a case under a coat of foam with the
// scrubbing brush (the dryer comes out when the foam is gone), and a case with eight spots for the
// eight-spot cleaner and the towel that wipes them.
void buildWorkshopGalleryScene(Scene& scene);

} // namespace pp
