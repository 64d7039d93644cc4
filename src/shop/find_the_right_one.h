#pragma once
// A selection panel: the player picks the ordered item of one kind among several options. The
// right pick shows its right mark and the Next control; a wrong pick shows its wrong mark (which
// hides itself, see wrongSelection) and hides Next. Exactly one kind flag is set in the content.
#include "platform/component.h"

#include <vector>

namespace pp {

class findTheRightOne : public Component {
public:
    bool pouch = false;
    bool textures = false; // the background
    bool diamonds = false;
    bool keychains = false;
    bool stickers = false;
    int id = 0;                       // the ordered item of that kind, taken when the panel is shown
    std::vector<Object*> selectImage; // right mark of each option
    std::vector<Object*> wrongImage;  // wrong mark of each option
    Object* nextBtn = nullptr;

    // Bound to option num of the panel.
    void selectButton(int num);

protected:
    void onEnable() override;
};

} // namespace pp
