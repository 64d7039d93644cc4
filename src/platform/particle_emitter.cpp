#include "platform/particle_emitter.h"

#include "platform/random.h"
#include "platform/time.h"
#include "platform/ui_walk.h"

namespace pp {

void ParticleEmitter::awake() {
    // Each emitter draws its own stream from the game's generator, so a seeded run repeats.
    system_ = ParticleSystem(settings, (static_cast<uint64_t>(random().next()) << 32) | random().next());
    engine().addAdvancer(*this, *this);
    if (playOnAwake) play();
}

void ParticleEmitter::advance(const Time& time) {
    system_.update(time.dt(), object().position().xy(), object().rotation());
}

void ParticleEmitter::populate(DrawList& list, const Affine&, float alpha) const {
    // Particles live in world space, not in the emitter's.
    const Affine toCanvas = UiWalker::worldToCanvas();
    Color tint = drawColor(alpha);
    for (const Particle& p : system_.particles()) {
        Color c = tint * p.color;
        if (c.a <= 0) continue;
        float half = p.size / 2;
        Affine m = toCanvas * Affine::trs(p.position, p.rotation, {1, 1});
        list.addRect(sprite.texture, m, {-half, -half, p.size, p.size}, c, sprite.uv);
    }
}

} // namespace pp
