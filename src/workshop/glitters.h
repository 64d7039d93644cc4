#pragma once
// The glitter station on bar page 6: a choice shows the glitter brush, which folds ("Close") and
// 0.5 s later opens ("Open") with the chosen glitter as its stamp, so strokes before that still lay
// the glitter chosen before. The next choice is taken 1.5 s after one. Glitter goes on the case's
// paint layer, so whatever clears the paint clears it too.
#include "workshop/station.h"

#include <vector>

namespace pp {

class Glitters : public Station {
public:
    static constexpr double applySeconds = 0.5, settleSeconds = 1.0;

    std::vector<Sprite> GlitterTexture; // per item button: the glitter picture
    Object* GlitterBrush = nullptr;     // the brush: a TouchPainter, "Open" and "Close"

    void ChangeTexture(int i);

protected:
    void onEnable() override {
        check = true;
        HighlightFirst();
    }
    // A hide mid-choice ends its routine: the glitter chosen is put on the brush at once. The brush
    // hides with the page.
    void onDisable() override;

private:
    Routine change(int i);
    void apply(int i);
    int pending_ = -1; // chosen, not yet on the brush
};

} // namespace pp
