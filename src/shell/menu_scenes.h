#pragma once
// The main menu's panel switcher. Exactly one panel of AllMainMenu is shown at a time; the menu
// moves between them by index:
//   0 home (showing it is an interstitial pause point)   1 mode choice   2 case choice
//   3 opponent draw   4 customer   5 bid
// On entry it opens the panel the previous scene asked for (GameManager's BidScene, then
// CustomerScene), and every time it is enabled it opens the first-run info popup while the
// player has not confirmed a profile (saved "Val" is 0).
#include "platform/class_ref.h"
#include "platform/component.h"

#include <vector>

namespace pp {

class MenuScenes : public Component {
public:
    static inline ClassRef<MenuScenes> instance;

    std::vector<Object*> AllMainMenu; // the panels by index
    int PreviousMenu = 0;             // the panel shown now
    Object* SettingPopup = nullptr;   // body (second child) animates "Open" and "Close"
    Object* InfoPopup = nullptr;      // body (second child) animates "Open"
    int val = 0;                      // saved "Val" as read at the last enabling

    // Hides the shown panel and shows panel i, even when it is the shown one, so its show-time
    // behaviour runs again. Showing panel 0 is a pause point. An index with no panel is logged
    // and changes nothing.
    void ChangeMenu(int i);
    void Settings();
    void SettingsClose(); // the closing animation hides the popup
    void PlayBtnSound();
    // An interstitial pause point: asks the interstitial pacing object, when there is one.
    void showAds();

protected:
    void awake() override { setInstance(instance, this); }
    void onEnable() override;
    void start() override;
};

} // namespace pp
