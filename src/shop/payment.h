#pragma once
// One slot of the till drawer, named for its value ("10", "50", "100"); its children are coin
// pictures that fill up one by one. A coin of the same name that touches it is counted into the
// payment screen and destroyed; each coin counts once, however many of its shapes touch.
#include "platform/component.h"
#include "platform/trigger_handler.h"

namespace pp {

class ParticleEmitter;

class Payment : public Component, public TriggerHandler {
public:
    ParticleEmitter* Particels = nullptr;

    void onTriggerEnter(const Contact& c) override;
};

} // namespace pp
