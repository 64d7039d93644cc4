#pragma once
// The cleaner's eight-spot variant: sprays silently, leaves full-size drops exactly on the spots,
// and after the eighth simply hides (no closing, no stage change). It leaves showing the spots to
// its content.
#include "workshop/level2_cleaner.h"

namespace pp {

class LiquidCleaner : public Level2Cleaner {
protected:
    void start() override {}
    int spotCount() const override { return 8; }
    bool sprayAloud() const override { return false; }
    Vec3 dropPoint(Vec3 spot) const override { return spot; }
    float dropScale() const override { return 1; }
    Routine finish() override;
};

} // namespace pp
