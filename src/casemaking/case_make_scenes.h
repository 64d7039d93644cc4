#pragma once
// The making line's scene root: its two panels (0 the pot and oven, 1 the compressor and pouch),
// its popups and the fade over everything. It runs the two timed moves of the line, from panel 0
// to panel 1 and from the scene to the play scene, so that they outlive the stations that ask for
// them (a routine ends with its object, and stations hide themselves on the way).
#include "platform/class_ref.h"
#include "platform/component.h"

#include <vector>

namespace pp {

class CaseMakeScenes : public Component {
public:
    static inline ClassRef<CaseMakeScenes> instance;

    std::vector<Object*> AllScenes; // the panels by index
    std::vector<Object*> Popup;     // popups as shell/popup.h has them ("Open", "Back")
    Object* Fade = nullptr;         // "FadeIn" covers the screen, "FadeOut" uncovers it

    // 1 s, cover, 2 s, then panel 1 instead of panel 0 and uncover.
    void ChangeMenu();
    // Cover, 1 s, then the contest's or the shop's play scene by GameManager's MultiMode.
    void NextMenu();
    // Opens popup i; opening popup 0 is an interstitial pause point.
    void Settings(int i);
    // The popup's "Back" animation hides it.
    void SettingsClose(int i);
    void PlayBtnSound();
    void Sound(int i);

protected:
    void awake() override { setInstance(instance, this); }
    void start() override;

private:
    Routine changeMenu();
    Routine nextMenu();
    Object* popup(int i) const;
    bool changing_ = false, leaving_ = false;
};

} // namespace pp
