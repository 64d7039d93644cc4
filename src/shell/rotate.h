#pragma once
// Spins a decorative object about its vertical axis at 100 degrees a second of game time, as a
// coin spins, whatever the frame rate. The angle is kept in [0, 360) so it never loses precision
// however long the game runs.
#include "platform/component.h"
#include "platform/math.h"

namespace pp {

class Rotate : public Component {
public:
    static constexpr float degreesPerSecond = 100;

    // The object's angles in degrees about x, y and z, taken from it when it starts. The engine
    // turns objects about z and about the vertical axis (y); x is kept but not drawn.
    Vec3 angle;

protected:
    void start() override;
    void update() override;
};

} // namespace pp
