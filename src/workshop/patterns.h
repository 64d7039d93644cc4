#pragma once
// The pattern station on bar page 7: six patterns, one shown at a time over the case. Each case
// carries its own holder whose children 0..5 are the patterns by item index, each with an entry
// clip ("Show") that replays whenever the pattern is shown again. A choice is taken 1.3 s after the
// one before; the page's every hide is an interstitial pause point.
#include "platform/weak_list.h"
#include "workshop/station.h"

#include <vector>

namespace pp {

class Patterns : public Station {
public:
    static constexpr int patterns = 6;
    static constexpr double busySeconds = 1.3;

    WeakList<Object> Pattern; // per case shape: the pattern holder under the case

    // Bound to item button i: hides the shown pattern, then shows pattern i with its entry clip.
    void EnablePattern(int i);
    // Hides the patterns of the played case (its first six children, or fewer if it has fewer).
    void DisablePattern();

protected:
    void start() override;
    // A hide mid-choice ends the busy routine: showing the page again takes choices at once.
    void onEnable() override {
        check = true;
        HighlightFirst();
    }
    void onDisable() override;

private:
    Object* holder() const;
    Routine settle();
};

} // namespace pp
