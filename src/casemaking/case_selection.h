#pragma once
// The case choice: each case-shape button hands its shape index to the shared game state, where
// the case-making line, the workshop and the shop read it.
#include "platform/component.h"

namespace pp {

class CaseSelection : public Component {
public:
    void CaseSelect(int i);
};

} // namespace pp
