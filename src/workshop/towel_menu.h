#pragma once
// The towel choice on bar page 1: item buttons as a station has them (choosing a towel is no
// station use, so it never counts). Showing the page highlights towel 0; a choice swaps the towel's
// picture behind a short close-and-open, and choices are ignored until it has finished (0.7 s).
#include "workshop/station.h"

#include <vector>

namespace pp {

class TowelMenu : public Station {
public:
    std::vector<Sprite> Towel;      // the towel pictures, one per item button
    Object* TowelDefault = nullptr; // the towel showing the choice ("Close", "Open")

    void ChangeTowel(int i);

protected:
    void onEnable() override { HighlightFirst(); }
    // A page hidden mid-change ends the change's routine: the choice is taken again next time.
    void onDisable() override { check = true; }

private:
    Routine change(int i);
};

} // namespace pp
