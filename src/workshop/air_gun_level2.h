#pragma once
// The air gun of the last cleaning stage. While it is pressed it blows (its loop on the tool
// channel, the air particles, its lamps on) and every physics step it overlaps a wet patch ("Dry")
// fills the progress bar by 0.1 a second per patch; the wet sheen fades as the bar fills. A full
// bar ends the stage: the patch dries, the bar closes, and the decoration phase opens.
#include "platform/component.h"
#include "platform/draw_list.h"
#include "platform/input.h"
#include "platform/trigger_handler.h"
#include "platform/weak_list.h"

#include <vector>

namespace pp {

class Image;
class ParticleEmitter;

class AirGunLevel2 : public Component,
                     public PointerDownHandler,
                     public PointerUpHandler,
                     public TriggerHandler {
public:
    static constexpr int toolClip = 5; // the air gun's loop on the tool channel

    ParticleEmitter* Air = nullptr;
    Image* Circle = nullptr;
    Image* Line = nullptr;
    Object* Button = nullptr;    // the trigger: "Close" pressed, "Open" released
    std::vector<Sprite> OnLight; // 0 Circle, 1 Line
    std::vector<Sprite> OffLight;
    bool Pressed = false;
    Object* ProgressInfo = nullptr; // the progress panel; child 0 the fill
    Image* Slide = nullptr;         // taken from ProgressInfo at start
    bool done = true;               // the stage has not ended yet
    WeakList<Object> Wet;           // per case shape: the wet sheen, faded as the bar fills

    void onPointerDown(PointerEvent&) override { press(); }
    void onPointerUp(PointerEvent&) override { release(); }
    void onTriggerStay(const Contact& c, double stepLength) override;
    // The end of the stage; a second call only stops the tool sound.
    void Done();

protected:
    void start() override;
    // Hidden or switched off while held: let go, so the loop does not play on.
    void onDisable() override {
        if (Pressed) release();
    }

private:
    void press();
    void release();
    void lamps(const std::vector<Sprite>& lights);
    void showWet(float fill);
    Routine end();
};

} // namespace pp
