#pragma once
// A press held still on an object for a while: the handler runs once, while the finger is still
// down. A press whose object moves meanwhile (a list scrolled by it) is no long press. A Button on the same
// object still clicks at the release; its handler asks fired() to leave that press alone.
#include "platform/component.h"
#include "platform/input.h"

#include <functional>

namespace pp {

class LongPress : public Component,
                  public PointerDownHandler,
                  public PointerUpHandler,
                  public PointerExitHandler {
public:
    float seconds = 0.6f; // real time, so a paused game still takes it
    std::function<void()> onLongPress;

    // The last press ran the handler (true until the next press starts).
    bool fired() const { return fired_; }

    void onPointerDown(PointerEvent&) override;
    void onPointerUp(PointerEvent&) override { down_ = false; }
    void onPointerExit(PointerEvent&) override { down_ = false; }

protected:
    void update() override;
    void onDisable() override { down_ = false; }

private:
    bool down_ = false, fired_ = false;
    double held_ = 0;
    Vec3 at_{};
};

} // namespace pp
