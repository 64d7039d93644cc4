#pragma once
// The loading scene's controller: resets the tool-sound channel, fills the bar at 0.35 per second
// and, once it is full, opens the scene GameManager names, once.
#include "platform/component.h"
#include "platform/image.h"

namespace pp {

class LoadScene : public Component {
public:
    Image* Loading = nullptr; // starts at the fill the scene gives it
    bool oneTime1 = false;

protected:
    void start() override;
    void update() override;

private:
    void openNext();
};

} // namespace pp
