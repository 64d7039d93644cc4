#pragma once
// The oven: it takes the pot dropped on it once, and its door is a small state machine on
// buttonClick, one press per state:
//   0 closed, empty        -> open it (step 2)
//   1 open, pot awaited    -> close it over the pot (step 4); from now on the door is drawn above
//   2 closed, pot heated   -> open it hot, the oven's loop sounds (step 6)
//   3 open, pot taken out  -> close it (step 8) and move on to panel 1
//   4 done: a press does nothing
#include "platform/component.h"
#include "platform/input.h"

namespace pp {

class OvenDrop : public Component, public DropHandler {
public:
    Object* Door = nullptr;      // button, picture with switchable hit-testing, "OvenOn"/"OvenOff"
    Object* OvenPlace = nullptr; // where the pot goes inside
    bool Drop = true;            // the oven still takes the pot
    int buttonClick = 0;

    void ClickOvenDoor();
    void DoorSound();
    void onDrop(PointerEvent& e) override;

protected:
    void start() override;
};

} // namespace pp
