#pragma once
// A wrong mark of a selection panel: each time it is shown, it hides itself 1.5 s later. Hiding it
// sooner ends the wait, and showing it again starts a fresh one.
#include "platform/component.h"

namespace pp {

class wrongSelection : public Component {
public:
    static constexpr double shownFor = 1.5; // seconds of game time

protected:
    void onEnable() override { startRoutine(hideLater()); }

private:
    Routine hideLater();
};

} // namespace pp
