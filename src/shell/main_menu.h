#pragma once
// The player's name, picture and flag on the main menu, read from the saved profile every time
// it is shown and when Refresh is called (the profile popup closing). A saved index outside its
// list shows the first entry; the name shows as the profile keeps names (Profle::CleanName).
#include "platform/component.h"
#include "platform/image.h"
#include "platform/text.h"

#include <vector>

namespace pp {

class Prefs;
struct IntKey;

// image shows sprites at the index the saved key holds (the first entry for a saved index outside
// the list; the key is left as it is), at the picture's natural size. Null or empty does nothing.
void showSavedPicture(Image* image, const std::vector<Sprite>& sprites, const IntKey& key,
                      const Prefs& prefs);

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
