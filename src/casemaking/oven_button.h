#pragma once
// The oven's start button. A press runs the heating: 295 steps 0.03 s apart in which the pieces
// fade, the molten liquid fades in and the bar fills; then the pieces are gone, the liquid's
// particles play, the lamp shows done and the line moves to step 5.
#include <vector>

#include "platform/asset_catalog.h"
#include "platform/component.h"

namespace pp {

class Image;

class OvenButton : public Component {
public:
    static constexpr float stepSeconds = 0.03f, stepFill = 0.0034f;

    Image* Light = nullptr;        // the lamp
    std::vector<Sprite> Lights;    // 0 heating, 1 done
    Object* Material = nullptr;    // the pot's MaterialPlace: the pieces
    Object* Hand = nullptr;
    Image* Liquid = nullptr;       // children 0 and 1 carry particle effects
    Image* FillBar = nullptr;      // its parent is the bar as a whole

    void Button();
    // One fading step of the pieces: each picture's alpha drops by the last frame's length times p.
    void opacit(float i);

protected:
    void awake() override;

private:
    Routine heat();
    void setLight(size_t k);
};

} // namespace pp
