#pragma once
// A particle effect on an object: emits from the object's world position along its rotation and
// draws its particles as pictures in the canvas's drawing order.
#include "platform/engine.h"
#include "platform/graphic.h"
#include "platform/particle_system.h"

namespace pp {

class ParticleEmitter : public Graphic, public FrameAdvancer {
public:
    ParticleEmitter() { raycastTarget = false; }

    ParticleSettings settings; // takes effect at awake or at configure()
    Sprite sprite;             // each particle's picture; plain white when empty
    bool playOnAwake = false;

    void configure() { system_.configure(settings); }
    void play() { system_.play(); }
    void stop() { system_.stop(); }
    void clear() { system_.clear(); }
    bool isPlaying() const { return system_.isPlaying(); }
    void setStartColor(Color c) { system_.setStartColor(c); }
    void setColorOverLifetime(const ColorGradient& g) { system_.setColorOverLifetime(g); }
    const ParticleSystem& system() const { return system_; }

    void advance(const Time& time) override;
    void populate(DrawList& list, const Affine& toCanvas, float alpha) const override;

protected:
    void awake() override;

private:
    ParticleSystem system_;
};

} // namespace pp
