#pragma once
// The step controller of panel 0 (bowl, pot, oven). Stations write the step i and call
// EnableNext, which switches on the one station that may be used next and reveals its hint:
//   0 the bowl          1 the door (the pieces are in)   2 the pot, to drag into the oven
//   3 the door (close)  4 the start button                5 the door (the heat is done)
//   6 the pot, to drag onto the drop spot                 7 the door (close)   8 nothing
// Every step but 0 hides all hints first. Any other value of i does nothing.
#include "platform/class_ref.h"
#include "platform/component.h"

#include <vector>

namespace pp {

// The steps of panel 0 by what they switch on, for CaseSceneManager::i.
namespace OvenStep {
inline constexpr int Bowl = 0, DoorForPieces = 1, PotToOven = 2, DoorOverPot = 3, StartButton = 4,
                     DoorHeatDone = 5, PotToSpot = 6, DoorEmpty = 7, Done = 8;
} // namespace OvenStep

class CaseSceneManager : public Component {
public:
    static inline ClassRef<CaseSceneManager> instance;

    std::vector<Object*> Hands;   // hints: 0 bowl, 1 oven door, 2 pot, 3 start button
    Object* Pot = nullptr;        // named "Pot"; carries its drag handler and a CanvasGroup
    Object* DropPot = nullptr;    // carries PotDrop
    Object* Bowl = nullptr;       // has a button
    Object* OvenDoor = nullptr;   // has a button and a picture whose hit-testing is switched
    Object* OvenButton = nullptr; // the oven's start button
    int i = 0;

    void EnableNext();
    void DisableAll();
    // The hint reveal: the hint shown at once with its picture off, the picture on 0.5 s later.
    Routine Wait(Object* hint, bool shown);

    // The pot's drag handler (the component on Pot that answers drags), if any.
    Component* potDrag() const;

protected:
    void awake() override { setInstance(instance, this); }
    void onEnable() override;
    void start() override;

private:
    void reveal(size_t hint);
    void door(bool on); // the door's picture hit-testing and its button together
};

} // namespace pp
