#pragma once
// The popup root of a play scene: opens and closes its popups by index and leaves a finished
// competition. The popups of the competition scene:
//   0 time-up   2 nothing made   3 win   4 lose
// Each popup's second child is its body, animated "Open" and "Back" (which hides the popup).
// The same object carries the GotoScene its two leaving buttons use.
#include "platform/class_ref.h"
#include "platform/component.h"

#include <vector>

namespace pp {

class Popups : public Component {
public:
    static inline ClassRef<Popups> Instance;

    std::vector<Object*> AllPopups;

    // An index with no popup is logged and changes nothing.
    void OpenPopup(int Index);
    void ClosePopup(int Index);
    // Both clear GameManager's Done, so the next competition's time-up popup can open, and
    // return to the main menu through the loading scene; PlayAgain asks it for the bid panel.
    void PlayAgain();
    void MainMenu();

protected:
    void awake() override { setInstance(Instance, this); }

private:
    Object* popup(int Index) const;
    void leave();
};

} // namespace pp
