#pragma once
// The step controller of panel 1 (liquid pot, compressor, made case). Stations write the step i
// and call CaseMakeNext, which switches on the next station and reveals its hint; each station
// hides its own hint when pressed.
//   0 the liquid pot   1 the compressor (press)   2 the compressor (lift)   3 the made case
// When the panel first starts it shows the chosen case shape on both case pictures.
#include "platform/asset_catalog.h"
#include "platform/class_ref.h"
#include "platform/component.h"

#include <vector>

namespace pp {

// The steps of panel 1 by what they switch on, for CaseMaking::i.
namespace PressStep {
inline constexpr int LiquidPot = 0, Press = 1, Lift = 2, MadeCase = 3;
} // namespace PressStep

class CaseMaking : public Component {
public:
    static inline ClassRef<CaseMaking> Instance;

    std::vector<Object*> Hand;     // hints: 0 liquid pot, 1 compressor, 2 made case
    std::vector<Sprite> MakeCases; // the case being made, by case shape
    std::vector<Sprite> Cases;     // the finished case, by case shape
    Object* CaseMake = nullptr;    // picture of the case being made; has a button
    Object* Case = nullptr;        // picture of the finished case
    Object* Compress = nullptr;    // has a button
    int i = 0;

    void CaseMakeNext();
    void DisableAll();
    Routine wait(Object* hint);

protected:
    void awake() override { setInstance(Instance, this); }
    void start() override;

private:
    void reveal(size_t hint);
};

} // namespace pp
