#pragma once
// The towel's eight-drop variant: wipes silently, and after the eighth drop the dust goes and the
// towel stops and hides (no closing, no stage change, no interstitial).
#include "workshop/level2_towel.h"

namespace pp {

class TowelClean : public Level2Towel {
protected:
    int dropCount() const override { return 8; }
    bool wipeAloud() const override { return false; }
    Routine finish() override;
};

} // namespace pp
