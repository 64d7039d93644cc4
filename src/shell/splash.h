#pragma once
// The first scene: fills its progress bar at 0.2 per second of game time, switches on the
// advertising object, waits a second and opens the main menu directly.
#include "platform/component.h"
#include "platform/image.h"

namespace pp {

class Splash : public Component {
public:
    Object* Ads = nullptr;    // hidden until the bar is full
    Image* Loading = nullptr; // the progress bar (a fill picture)
    float progress = 0;

protected:
    void start() override { startRoutine(run()); }

private:
    Routine run();
};

} // namespace pp
