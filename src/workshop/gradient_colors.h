#pragma once
// The gradient station on bar page 5: a choice arms the gradient bottle and puts the gradient's
// picture, cut to the shown case, over the case at the opacity it had; the bottle resting on the
// case fades it in (GradientBottle), and when it is nearly opaque DoneWork makes it the case's
// look. No busy flag and no preselected item.
#include "platform/class_ref.h"
#include "platform/particle_system.h"
#include "platform/weak_list.h"
#include "workshop/station.h"

#include <vector>

namespace pp {

class Image;
class ParticleEmitter;

// One case shape's gradient pictures, one per item.
struct GradientPouch {
    std::vector<Sprite> Gradients;
};

class GradientColors : public Station {
public:
    static inline ClassRef<GradientColors> Instance;

    std::vector<GradientPouch> Gradient; // per case shape
    WeakList<Image> GradientImg;         // per case shape: "Gradient", a box trigger, over the case
    std::vector<ColorGradient> Colors;   // per item: the particles' colour over their lifetime
    std::vector<Sprite> GradientNo;      // per item: the number label
    std::vector<Sprite> GradientSticker; // per item: the bottle's sticker
    Image* No_Gradient = nullptr;
    Image* GradientBottle = nullptr; // the sticker on the bottle
    WeakList<Object> AllCases;       // per case shape: its material takes the look
    WeakList<Object> Trim;           // per case shape: shown with the look, over the paint
    Object* Bottle = nullptr;        // drag handler, touch group, "Open" and "Close"
    int current = 0;
    bool ch = true; // the bar is still to close for this choice
    ParticleEmitter* Particles = nullptr;

    void ChangeGradient(int i);
    // The particles' colour over lifetime becomes Colors[i].
    void changeGradient(int i);
    // The chosen gradient becomes the shown case's look, and its paint goes; the station's own
    // Order_values_Check records the background it is (-1 for none of the order's).
    void DoneWork();
    // The picture over the shown case.
    Image* picture() const;

protected:
    void awake() override;
    void start() override;
    // Shows the bottle and the picture with gradient 0's label and sticker; highlights nothing.
    void onEnable() override;
    void onDisable() override;
};

} // namespace pp
