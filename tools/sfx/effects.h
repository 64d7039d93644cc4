#pragma once
// Processors that run over a whole bus, one instance per channel.
#include "sfx/recipe.h"

#include <vector>

namespace pp::sfx {

// A feedback delay whose repeats grow duller, like a sound bouncing off soft walls.
class EchoEffect {
public:
    explicit EchoEffect(const Echo& settings);
    double process(double x);
    double tailSeconds() const;

private:
    Echo settings_;
    std::vector<double> line_;
    std::size_t index_ = 0;
    double damped_ = 0.0;
};

// A small room: parallel damped combs into series allpasses. `channel` spreads the two sides.
class ReverbEffect {
public:
    ReverbEffect(const Reverb& settings, int channel);
    double process(double x);
    double tailSeconds() const;

private:
    struct Comb {
        std::vector<double> buffer;
        std::size_t index = 0;
        double store = 0.0;
    };
    struct Allpass {
        std::vector<double> buffer;
        std::size_t index = 0;
    };
    Reverb settings_;
    double feedback_ = 0.0;
    double damp_ = 0.0;
    std::vector<Comb> combs_;
    std::vector<Allpass> allpasses_;
};

// Removes any offset and the rumble below 40 Hz (two 6 dB per octave stages) that no phone can
// play, so the result is centred on zero and its energy lies where it is heard.
class DcBlocker {
public:
    double process(double x);

private:
    struct Stage {
        double in = 0.0;
        double out = 0.0;
    };
    Stage stages_[2];
};

} // namespace pp::sfx
