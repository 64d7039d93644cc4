#pragma once
// Tints the line's melt (in the pot, in the pot of melt and on the press's tray) the colour of the
// chosen case shape's pouch (GameManager's CaseSelect), so the colour the player chose carries
// through the line. Each picture keeps its own opacity.
#include "platform/component.h"
#include "platform/image.h"

#include <vector>

namespace pp {

class MeltColour : public Component {
public:
    std::vector<Color> Colours; // by case shape
    std::vector<Image*> Melts;

protected:
    void start() override;
};

} // namespace pp
