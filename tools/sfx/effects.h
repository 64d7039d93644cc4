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

// Removes any offset (below ~15 Hz) so the result is centred on zero.
class DcBlocker {
public:
    double process(double x);

private:
    double previousIn_ = 0.0;
    double previousOut_ = 0.0;
};

} // namespace pp::sfx
