#pragma once
// What every station of the workshop shares (the component on a bottom-bar page): its item
// buttons and their two frames, the first-use flag that counts the station once in GameManager's
// Count, and the busy flag of stations with a timed apply. A station reacts to its page being shown
// (onEnable) and hidden (onDisable).
//
//   void Paint::changeColor(int i) {
//       if (!check) return;
//       check = false;
//       firstUse();
//       playSfx(Sfx::Click);
//       DisableAnim();
//       SelectButton(i);
//       ...
//   }
#include "platform/component.h"
#include "platform/draw_list.h"

#include <vector>

namespace pp {

class Station : public Component {
public:
    std::vector<Object*> Buttons; // item buttons: a frame picture, the icon as child 0
    std::vector<Sprite> Border;   // frames: 0 normal, 1 selected
    bool a = true;                // not used yet: the first apply counts the station
    bool check = true;            // not busy: an apply is taken

    // Every item button: frame dimmed, icon still at scale 1, frame Border[0].
    void DisableAnim();
    // After DisableAnim: button i framed Border[1], full, its icon animating.
    void SelectButton(int i);
    // After DisableAnim: button 0 full with its icon animating, frame Border[0], nothing applied.
    void HighlightFirst();

protected:
    // The first call clears a and adds 1 to GameManager's Count; later calls do nothing.
    void firstUse();
};

} // namespace pp
