#pragma once
// The towel of the second cleaning stage, dragged over the sprayed case: every touch fades a drop
// by 0.1 and wipes it once it is faint (a fresh drop goes at its 10th touch), and each wiped drop
// takes 0.1 off the dust. The seventh wiped drop ends the stage: the dust goes, the towel and the
// bar close, and the air-gun stage opens (the first time also an interstitial pause point).
#include "platform/component.h"
#include "platform/handle.h"
#include "platform/trigger_handler.h"
#include "platform/weak_list.h"

#include <vector>

namespace pp {

class Level2Towel : public Component, public TriggerHandler {
public:
    static constexpr int drops = 7;

    Object* BottomBar = nullptr; // "Close"
    WeakList<Object> Dust;       // per case shape: the dust picture over the case
    int i = 0;                   // drops wiped
    bool oneTime = false;        // the interstitial was asked for

    void onTriggerEnter(const Contact& c) override;

protected:
    // What the eight-drop variant (TowelClean) does differently.
    virtual int dropCount() const { return drops; }
    virtual bool wipeAloud() const { return true; }
    // After the last drop: the towel and the bar close, and the air-gun stage opens.
    virtual Routine finish();

private:
    std::vector<Weak<Object>> wiped_; // each drop counts once, also when touched twice in a step
    bool ended_ = false;
};

} // namespace pp
