#pragma once
// The covering of a flat pouch picture: a fabric picture dragged onto the pouch's outline
// ("CutFabric", DragFabric), cut round with a cutter (its blade CutFabric), and the pouch picture
// then shows the pouch in that fabric. It runs once; the bench shows it.
#include "casemaking/case.h"
#include "platform/class_ref.h"
#include "platform/component.h"
#include "platform/weak_list.h"

#include <vector>

namespace pp {

class Image;

class Fabrics : public Component {
public:
    static inline ClassRef<Fabrics> Instance;

    std::vector<Sprite> Cutting_Fabrics; // per design: the fabric picture
    std::vector<Case> allCases;          // per case shape: the pouch in each design
    WeakList<Image> Pouch;               // per case shape: the pouch picture
    Image* Drag_Fabric = nullptr;
    Image* Cutting_Fabric = nullptr;
    int Current_Case = 0;
    int Current_Fabric_Design = 0;

    // The pouch picture of the current case shows it in the design; the covering goes away.
    void ChangePouchFabric();

protected:
    void awake() override;
    void start() override;
};

} // namespace pp
