#pragma once
// The player's name, picture and flag on the main menu, read from the saved profile every time
// it is shown. A saved index outside its list shows the first entry.
#include <vector>

#include "platform/component.h"
#include "platform/image.h"
#include "platform/text.h"

namespace pp {

class MainMenu : public Component {
public:
    Text* Name = nullptr;
    Image* DisplayPic = nullptr;
    Image* DisplayFlag = nullptr;
    std::vector<Sprite> ProfileImgs; // by saved "Picture"
    std::vector<Sprite> Flag;        // by saved "Flag"

protected:
    void onEnable() override;
};

} // namespace pp
