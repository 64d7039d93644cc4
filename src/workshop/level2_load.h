#pragma once
// The workshop's root, in both play scenes: shows the chosen case, opens and closes the workshop's
// popups (0 the settings), drives the one tool-sound channel and leaves for the main menu.
#include "platform/class_ref.h"
#include "platform/component.h"
#include "platform/weak_list.h"

#include <vector>

namespace pp {

class Level2Load : public Component {
public:
    static inline ClassRef<Level2Load> Instance;

    WeakList<Object> Cases;     // one per case shape; the chosen one is shown at start
    std::vector<Object*> Popup; // popups as shell/popup.h has them ("Open", "Back")
    Object* Fade = nullptr;     // shown whenever the workshop is shown
    Object* levelFailed = nullptr;

    // Sound effect i.
    void Sound(int i);
    // Click, then popup i opens; opening popup 0 is an interstitial pause point.
    void Settings(int i);
    // Click, then popup i's "Back" (which hides it).
    void SettingsClose(int i);
    // true: the tool channel loops tool clip i; false: it stops, whatever i is.
    void PlayToolSound(bool val, int i);
    // To the main menu at once. The tool channel stops, and the contest state (GameManager's Done
    // and Count) is cleared, so a contest left here does not lock Done in later visits.
    void nextBtn();

protected:
    // The workshop's mode follows its scene, so a contest workshop opened directly is one too.
    void awake() override;
    void onEnable() override;
    void start() override;

private:
    Object* popup(int i) const;
};

} // namespace pp
