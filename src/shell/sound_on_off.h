#pragma once
// A single sound-effects switch outside the settings popup. Its sprites are the reverse of the
// popup's: [1] shown while muted, [0] while playing. Each showing draws the saved state, and a press
// turns over what is saved, so it agrees with the popup's switch on the same key.
#include "platform/component.h"
#include "platform/image.h"

#include <vector>

namespace pp {

class SoundOnOff : public Component {
public:
    std::vector<Sprite> Button;
    Image* Sound = nullptr;
    bool val = true; // the mute state the next press applies

    void Sounds();

protected:
    void onEnable() override;
    void start() override;

private:
    void showSaved();
};

} // namespace pp
