#pragma once
// The settings popup's two switches: sound effects and music. Each check flag holds the mute state
// its switch's next press applies.
#include <vector>

#include "platform/component.h"
#include "platform/image.h"

namespace pp {

class Settings : public Component {
public:
    Image* SoundButton = nullptr;
    Image* MusicButton = nullptr;
    std::vector<Sprite> OnOff; // [0] shown while muted, [1] while playing
    bool soundCheck = false;
    bool musicCheck = false;

    void Sound();
    void Music();

protected:
    void start() override;
};

} // namespace pp
