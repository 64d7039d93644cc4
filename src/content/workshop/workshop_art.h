#pragma once
// The small builders the workshop's parts share: the clips that slide a panel in and out (it keeps
// its routines: it is never hidden, it only fades and stops taking touches), a tool's closing,
// the workshop's buttons (a frame with its icon as child 0) and the particle effects.
#include "platform/particle_emitter.h"
#include "platform/preset_animation.h"
#include "platform/ui_builder.h"

#include <initializer_list>
#include <string>
#include <string_view>

namespace pp::workshop {

// "Open" slides the panel in from `away` (an offset from where it rests, reference pixels) and fades
// it in; each id in `leaving` slides it back out and fades it away. A panel on its way out takes no
// touches; one coming in takes them at once. `backHome` puts a faded panel back where it rests, so
// nothing invisible is left lying over the banner strip or off the canvas.
void slidingPanel(Node panel, Vec2 away, float seconds, std::initializer_list<const char*> leaving,
                  bool backHome = false);
// The "Close" of a tool: it shrinks and fades away, and then hides if `hide`. A tool that hides
// itself later (the cleaner and the towel wait a second, then hide and move the stage on) must
// not be hidden by its clip: that would end the routine before the stage moves on.
void closingTool(Node tool, bool hide);
// A tool's picture swapped for a new choice: "Close" folds it away turning by `turn` degrees,
// "Open" springs it back over `openSeconds` from the other side; it stays shown.
void foldClips(Node picture, float turn, float openSeconds);

// A workshop button: the frame picture (a Button; the frame and icon tints are its dimming, so the
// workshop scene keeps every Button from dimming itself) and the icon as child 0, with a jelly wiggle
// ("Wiggle") played while selected. Both frames' windows centre 5 px above the picture's middle.
Node itemButton(Node parent, std::string name, std::string_view frame, std::string_view icon, float iconSize);
// A looping scale wiggle on an icon, not playing until restarted.
void iconWiggle(Node icon);

// Confetti falling over the finished case; bursts once per play.
ParticleSettings confetti();
// Puffs of air from the air gun's nozzle, blowing along the emitter's up axis.
ParticleSettings airPuffs();

} // namespace pp::workshop
