#pragma once
// A station page whose tools are still being made: it says so, and its first showing counts as the
// station's first use, so a shop visit can still reach Done. Each real station replaces one.
#include "workshop/station.h"

namespace pp {

class ComingSoonStation : public Station {
protected:
    void onEnable() override { firstUse(); }
};

} // namespace pp
