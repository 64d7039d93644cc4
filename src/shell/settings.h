#pragma once
// The settings popup's two switches: sound effects and music, each with its row's icon. Each
// showing of the popup draws the saved state (a quick switch elsewhere may have changed it), and a
// press turns over what is saved. Each check flag holds the mute state its switch's next press
// applies.
#include "platform/component.h"
#include "platform/image.h"

#include <vector>

namespace pp {

class Settings : public Component {
public:
    Image* SoundButton = nullptr;
    Image* MusicButton = nullptr;
    std::vector<Sprite> OnOff;  // [0] shown while muted, [1] while playing
    Image* SoundIcon = nullptr; // the rows' icons, may be empty
    Image* MusicIcon = nullptr;
    std::vector<Sprite> SoundIcons; // [0] shown while muted, [1] while playing
    std::vector<Sprite> MusicIcons;
    bool soundCheck = false;
    bool musicCheck = false;

    void Sound();
    void Music();

protected:
    void onEnable() override;
    void start() override;

private:
    void showSaved();
};

} // namespace pp
