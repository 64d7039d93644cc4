#pragma once
// The player's name, picture and flag on the main menu, read from the saved profile every time
// it is shown and when Refresh is called (the profile popup closing). A saved index outside its
// list shows the first entry; the name shows as the profile keeps names (Profle::CleanName).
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

    void Refresh();

protected:
    void onEnable() override { Refresh(); }
};

} // namespace pp
