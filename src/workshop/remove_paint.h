#pragma once
// The sponge of the paint station: wipes the shown case's paint layer clean, leaving its look.
#include "platform/component.h"
#include "platform/weak_list.h"

#include <vector>

namespace pp {

class RemovePaint : public Component {
public:
    WeakList<Object> AllCases; // per case shape: carries the PaintSurface

    void Clear();
};

} // namespace pp
