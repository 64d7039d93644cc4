#pragma once
// The shared game state that lives for the whole run: the player's current choices and the flags
// that hand the flow from one scene to the next. Nothing in it is saved; it starts empty at every
// launch. Every scene that reads it contains a GameManager object, so it exists before its first
// reader; copies that arrive with later scenes destroy themselves and the first one keeps its values.
#include "platform/class_ref.h"
#include "platform/component.h"

#include <string>

namespace pp {

class GameManager : public Component {
public:
    static inline ClassRef<GameManager> Instance;

    std::string SceneName; // the scene the loading scene opens next
    int CaseSelect = 0;    // the chosen case shape; indexes every per-shape list
    bool LeftDone = false;
    bool MultiMode = false;     // a competition is played
    bool BidScene = false;      // one-shot: the main menu opens the bid panel
    bool CustomerScene = false; // one-shot: the main menu opens the customer panel
    bool Customer_Happy = false;
    bool VIPCustomer = false;
    bool Done = false;    // the competition work was handed in before time ran out
    int Count = 0;        // decoration stations used in this workshop visit
    int z = 0;            // depth counter of placed stickers and keychains
    int AdOpenedItem = 0; // the item a rewarded ad opened on this visit of its screen; 0 none
    // The album's row of the pouch last handed in; 0 when it was not kept.
    long long AlbumId = 0;

protected:
    void awake() override;
};

} // namespace pp
