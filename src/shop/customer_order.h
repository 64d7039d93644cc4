#pragma once
// The payment screen of the shop's workshop, shown 9.5 s after Done: the customer who ordered
// stands at the counter, the player hands the pouch over, the customer reacts (happy or sad by
// GameManager's Customer_Happy) and lays out coins, which the player drags into the till drawer's
// slots. Once the counted sum is complete the drawer closes, paying it into the wallet; then a tip
// to take, and the customer walks off.
//
//   customer  verdict  coins laid out                         sum  tip (both ends included)
//   ordinary  happy    every Coin_10, Coin_50, Coin_100[0..1]  300  30 to 49
//   ordinary  unhappy  every Coin_10, Coin_50                  100  5 to 14
//   VIP       happy    every coin                              500  100 to 149
//   VIP       unhappy  every Coin_10, Coin_50, Coin_100[0..1]  300  50 to 99
//
// The VIP flag and the verdict are read once, when the screen starts. Bindings: PhoneButton to
// pouch_click, Drawer_Btn to Drawer, Tip to TipCoin, the end of the walk-away "Move" to
// NextCustomer; each of pouch_click, TipCoin and NextCustomer acts once.
#include "platform/class_ref.h"
#include "platform/component.h"
#include "platform/weak_list.h"

#include <vector>

namespace pp {

class ChangeAnimationState;
class Random;
class Text;

class CustomerOrder : public Component {
public:
    static inline ClassRef<CustomerOrder> Instance;

    // The four rows of the table above, by VIP and verdict.
    struct Row {
        int coins100; // how many of Coin_100 are laid out
        int sum;      // the sum that completes the count
        int tipLow, tipHigh;
    };
    static Row row(bool vip, bool happy);
    // A tip of the row's range, both ends included.
    static int drawTip(Random& random, const Row& r);

    Object* Menu = nullptr; // the workshop's menu, play area and bars: hidden at the start
    Object* GamePlay = nullptr;
    Object* UI = nullptr;
    Text* Price = nullptr;           // the counted sum
    Object* CharacterMove = nullptr; // "Move": the customer walks away
    WeakList<Object> Case;           // the made pouch of each case shape
    Object* Drawer_Open = nullptr;   // exactly one of the two is shown; the slots live under Open
    Object* Drawer_Close = nullptr;
    Object* Drawer_Indicator = nullptr; // the drawer can be pressed
    Object* Drawer_Btn = nullptr;
    std::vector<Object*> Customer; // the four characters, each with a ChangeAnimationState
    Object* Tip = nullptr;
    Object* PhoneButton = nullptr; // the tray that holds the pouch ("Enter"; its Animator gives it)
    Object* pouchIndicator = nullptr;
    std::vector<Object*> Coin_10, Coin_50, Coin_100;
    Object* CoiHand = nullptr; // the hand hint shown as the drawer opens
    int character = 0;

    int total_amount() const { return _c; }
    void set_total_amount(int value);

    void pouch_click();
    // Closed: opens (the slots take coins). Open and the sum complete: closes and pays. Does
    // nothing while the drawer's button is disabled.
    void Drawer();
    void TipCoin();
    void NextCustomer();
    // Counts amount into the drawer, one a frame.
    void AddAmount(int amount);
    bool vip() const { return vip_; }
    bool happy() const { return happy_; }

protected:
    void awake() override;
    void start() override;

private:
    Routine Give_Payment(bool val);
    Routine counting(int amount);
    Routine subtract();
    Routine delay();
    void sound(int sfx);
    void paidIntoAlbum(int coins);
    int _c = 0;
    bool vip_ = false, happy_ = false;
    bool handed_ = false, leaving_ = false;
    ChangeAnimationState* mood_ = nullptr; // the paying character's
};

} // namespace pp
