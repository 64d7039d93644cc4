#pragma once
// A decoration station (stickers on bar page 8, diamonds on 9, keychains on 10, whose page object
// is "KeyChains"): an item press makes a decoration of the chosen picture at the placement point
// over the case, closes the bar and shows the point; the decoration's own InstantiateOptions then
// confirms it onto the case (under FinalParent[CaseSelect]) or removes it, and opens the bar again.
// At most one decoration of a page is pending: KeyChains replaces the pending one.
//
// The page remembers the item it last confirmed, so removing a later try puts that choice back in
// the order object rather than leaving the removed one recorded.
#include "platform/class_ref.h"
#include "platform/engine.h"
#include "platform/weak_list.h"
#include "workshop/station.h"

#include <vector>

namespace pp {

class Canvas;
class Order_values_Check;

class InstantiateObject : public Station {
public:
    static inline ClassRef<InstantiateObject> Instance; // the page made last

    std::vector<Sprite> ObjSprites;     // per item: the decoration's picture
    Object* InstantiatePoint = nullptr; // "InstantiatePoint": trigger over the case, pending ones under it
    WeakList<Object> FinalParent;       // per case shape: where confirmed decorations stay
    Prefab InstantiateObj;              // a decoration tagged "IntanceObject" with InstantiateOptions
    Object* Bottom = nullptr;           // the bottom bar ("Open", "Close")
    Canvas* canvas = nullptr;           // the decorations' drag handlers convert with it
    bool Done = true;                   // no decoration of this page is pending
    int BtnID = 0;                      // what getReward() makes
    int z = 10;                         // depth of the next decoration under the point, raised by 2

    // Makes decoration i under the point (a pending one of this page stays).
    void InstantiateItem(int i);
    // Makes decoration i in place of this page's pending one.
    void KeyChains(int i);
    void getReward() { KeyChains(BtnID); }
    // Removes every decoration under the point but the newest.
    void DestoryAll();

    // The item this page last confirmed; -1 before its first.
    int confirmedItem() const { return confirmed_; }
    // Told by a decoration of this page as it is confirmed or removed.
    void decorationConfirmed(int item);
    void decorationRemoved();

protected:
    void awake() override { setInstance(Instance, this); }
    void onEnable() override { HighlightFirst(); }

private:
    Order_values_Check* recorder() const;
    int confirmed_ = -1;
};

} // namespace pp
