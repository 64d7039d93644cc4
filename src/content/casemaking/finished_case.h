#pragma once
// The finished case, shown big when the press has gone, with a burst of sparkles.
#include "platform/particle_emitter.h"
#include "platform/ui_builder.h"

namespace pp::making {

struct FinishedCaseParts {
    Node finished; // hidden until the made case is taken off the press
    ParticleEmitter* sparkles = nullptr;
};

FinishedCaseParts buildFinishedCase(Node panel);

} // namespace pp::making
