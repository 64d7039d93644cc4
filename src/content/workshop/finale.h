#pragma once
// The end of the work: the photo ("Capture": the viewfinder round the case and a flash as it
// shows; the game plays the shutter) and the confetti that follows it.
#include "platform/particle_emitter.h"
#include "platform/ui_builder.h"

#include <vector>

namespace pp::workshop {

Object* buildCapture(Node parent);
// Three bursts of confetti round the case, not playing until the photo is taken.
std::vector<ParticleEmitter*> buildConfetti(Node parent);

} // namespace pp::workshop
