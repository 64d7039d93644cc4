#pragma once
// The small builders every station of the making line uses: its pictures at their art's size,
// buttons that do not dim, the pointing hands, particle effects and collider outlines.
#include "platform/particle_emitter.h"
#include "platform/preset_animation.h"
#include "platform/ui_builder.h"

#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

namespace pp::making {

// A picture of the line at its art's size (w x h reference pixels); it takes no touches.
Node picture(Node parent, std::string name, std::string_view file, float w, float h);
// Buttons of the line do not dim while they wait their turn: the hints say what is next.
void plainButton(Node n);
Node pressablePicture(Node parent, std::string name, std::string_view file, float w, float h);
// A new preset animation on the object (an object may carry several).
PresetAnimation* anim(Node n);

// A bar's frame (hidden until its step) at (0, y) with its fill, empty; returns the fill.
Image* fillBar(Node parent, std::string name, std::string_view frame, std::string_view fill, float y);

// The canvas a panel's hints draw on, over the panel.
Node hintLayer(Node panel);
// The pointing hand, fingertip on (x, y), tapping towards it; hidden until its step.
Object* hint(Node parent, std::string name, float x, float y, float turn = 15);
// The hint of the pot's drag steps: a hand that glides from the pot to the step's target, the oven
// or the drop spot (casemaking/drag_hint.h). It starts hidden.
Object* dragHint(Node parent, std::string name, Object* pot, Object* oven, Object* spot);

ParticleEmitter* particles(Node at, ParticleSettings s, std::string_view picture);
// Bubbles rising from the melt.
ParticleSettings bubbles();
// Steam puffs from under the press head while it works.
ParticleSettings steam();
// Sparkles bursting round the finished case.
ParticleSettings sparkleBurst();

// A picture's outline in its own pixels (y down from its top-left) as local points about its centre.
std::vector<Vec2> outline(std::initializer_list<Vec2> pixels, float w, float h);

} // namespace pp::making
