#pragma once
// The workshop's left tool menu: the three cleaning stages in their fixed order (buttons 0 to 2),
// then the free decoration phase (buttons 3 and up open the stations' bar pages), and the Done
// button with its closing sequence.
//
// CurrentButton holds the stage: 0 cleaner, 1 towel, 2 air gun, 3 and up the decoration phase.
// A cleaning tool that finishes writes the next stage and calls EnableButton. A station press
// (click true) opens its page after 0.5 s; a second station waits for the bar's back control.
//
// Done: in the shop, usable once four stations of this visit have been used; in a contest, from
// the start. The first accepted hand-in locks it for good.
#include "platform/class_ref.h"
#include "platform/component.h"
#include "platform/draw_list.h"
#include "platform/weak_list.h"

#include <vector>

namespace pp {

class ParticleEmitter;

class LeftMenuLevel2 : public Component {
public:
    static inline ClassRef<LeftMenuLevel2> Instance;

    WeakList<Object> Cases;       // one per case shape: child 0 the dirt layer, child 1 the wet layer
    std::vector<Object*> Tools;   // the tool of each cleaning stage
    std::vector<Object*> Buttons; // 0-2 the stages, 3 and up the stations: frame, icon as child 0
    Object* BottomMenu = nullptr; // the option bar ("Open", "Close")
    Object* DoneButton = nullptr; // "Done"
    std::vector<ParticleEmitter*> WinParticles;
    Object* Capture = nullptr;
    Object* Back = nullptr; // "Back"
    Object* Case = nullptr; // "Done": the finished case's presentation
    int CurrentButton = 0;
    Object* BottomBack = nullptr;      // shown in the air-gun stage, hidden in the towel stage
    std::vector<Object*> WorkingTools; // the stations' on-screen tools ("Close")
    Object* CoinBar = nullptr;         // "Back"
    Object* Settings = nullptr;        // "Back"
    std::vector<Sprite> Border;        // button frames: 0 normal, 1 selected
    Object* CustomerScene = nullptr;   // the shop's hand-over screen
    int previous = 0;                  // the station button pressed last
    bool click = true;                 // a station button is taken only while true

    // Bound to left-menu button i: the click, then the button sequence.
    void ButtonClick(int i);
    // Redraws the menu for CurrentButton.
    void EnableButton();
    // Every button dimmed and locked, its icon still, its frame Border[0].
    void DisableButton();
    // Stage buttons hidden; every station button full and usable.
    void EnableWorkingButtons();
    // true: every station tool closes ("Close"); false: every one is hidden at once.
    void DisableTools(bool val);
    // Done usable (full, "Done" restarted) unless it is already usable or locked for good.
    void EnableDone();
    // The shop's Done: the frame closes, the pouch is compared with the order, the photo and the
    // confetti, and 9.5 s later the hand-over screen (in "SimpleMode" only).
    void DoneClick();
    // An accepted hand-in: Done locked for good (dimmed, no presses, no more checks), then the
    // frame closes: every tool hidden, the tool channel stopped, the menu, bar, coin bar and
    // settings leave.
    void AcceptHandIn();
    // Keeps the made case in the album as the shop's hand-over (after the order is checked).
    void keepInAlbum();
    bool doneLocked() const { return doneLocked_; }

protected:
    void awake() override;
    void onEnable() override;
    void start() override;
    void update() override;

private:
    Routine stationPress(int i);
    Routine doneSequence();
    void hideRememberedLayer();
    Object* caseObject() const;
    Object* layer(int child) const;
    Weak<Object> rememberedLayer_; // a layer of the case, which the hand-over destroys
    bool doneUsable_ = false;
    bool doneLocked_ = false;
};

} // namespace pp
