#pragma once
// The shop counter, main-menu panel 4: each time it is shown a customer walks in and orders in a
// short dialogue over the order card; the player accepts (and leaves to make the pouch) or skips
// (the customer walks out and the next one comes). Every third arrival is a VIP, counted by the
// saved "count" (0, 1, 2, 0, ...), which moves at the arrival, so skipped customers count too.
//
// A customer is drawn from 0 and 1 (ordinary) or 2 and 3 (VIP); a draw equal to the saved
// "Customer" (or "VIPCustomer") takes the other index, so each kind alternates.
//
// The content binds: the end of "Move" to WalkFalse, OK to allDoneMoveOnGame, Skip to SkipBtn,
// RewardBtn (the "Tap to start" prompt's button) to RewardedBtn, the end of "MoveOut" to
// NextCustomer. WalkFalse, OK, accepting, leaving and skipping act once per customer drawn, so a
// repeated press or clip end does nothing.
#include "platform/class_ref.h"
#include "platform/component.h"

#include <vector>

namespace pp {

class ChangeAnimationState;

class CustomerScene : public Component {
public:
    static inline ClassRef<CustomerScene> instance;

    std::vector<Object*> Characters; // by character index, each with a ChangeAnimationState
    Object* CharacterMove = nullptr; // "Move" walks in, "MoveOut" walks out
    Object* Order = nullptr;         // the order card ("Order" grows it)
    Object* Machine = nullptr;       // "In" as the player leaves to make, "Out" if the order is off
    Object* Phone = nullptr;         // likewise
    Object* RewardBtn = nullptr;     // the prompt's button; hidden once the customer is decided
    Object* TapToStart = nullptr;    // the prompt, shown when the order is settled
    int character = 0;               // the character in the shop
    std::vector<Object*> iWantThis;  // the customer's bubbles 0, 1, 2
    std::vector<Object*> letMeCheck; // the player's bubbles 0, 1, 2
    Object* pouchObjects = nullptr;  // OK and Skip, shown when the order dialogue ends
    std::vector<Object*> avatarIcon; // the player's icon by profile picture
    Object* customerDialogue = nullptr;
    Object* userDialogue = nullptr;
    int idGet = 0; // 1 once an ordinary customer has arrived, 2 once a VIP has

    // Draws the next customer and order and starts the walk-in.
    void init();
    // The arrival: the character stands, "count" moves, the order dialogue (12 s) starts.
    void WalkFalse();
    // OK: the closing dialogue; 5.5 s later the prompt (once a customer has arrived).
    void allDoneMoveOnGame();
    void allCustomerTextOff();
    void allUserTextOff();
    void RewardedBtn() { RewardCustomer(); }
    // Accepts the order: NextScene, then the interstitial pause point with the pause panel.
    void RewardCustomer();
    // The machine and the phone slide in; 4 s later the case choice (panel 2).
    void NextScene();
    // The customer walks out unhappy.
    void SkipBtn();
    // The next customer walks in, always an ordinary one after a VIP.
    void NextCustomer();
    // Clears the panel: its dialogues end and nothing of the customer stays shown.
    void CancelOrder();

protected:
    void awake() override;
    void onEnable() override;
    void onDisable() override { CancelOrder(); }

private:
    Routine delay();
    Routine delayAfterDone();
    Routine waitForCases();
    ChangeAnimationState* shownCharacter() const;
    static void showOnly(const std::vector<Object*>& bubbles, int i);
    // One-shot guards, reset at each draw.
    bool arrived_ = false;
    bool looked_ = false;
    bool decided_ = false;
    bool leaving_ = false;
    bool propsIn_ = false; // Machine and Phone are on the counter
};

} // namespace pp
