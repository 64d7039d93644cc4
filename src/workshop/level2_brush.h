#pragma once
// A scrubbing brush: held on the case it scrubs the scrub coat away (the coat's scratch layer
// erases only while the brush is held, and shows all the time), with its own scrubbing sound while it moves.
// Its end shows the dryer. It is muted while the sound effects are off ("Sound" 1) or "Volume" is 1.
#include "platform/component.h"
#include "platform/input.h"
#include "platform/weak_list.h"

#include <vector>

namespace pp {

class AudioSource;
class Canvas;
class ScratchSurface;

class Level2Brush : public Component,
                    public PointerDownHandler,
                    public PointerUpHandler,
                    public BeginDragHandler,
                    public EndDragHandler {
public:
    WeakList<Object> Scratch; // per case shape: child 0 carries the scratch layer
    Object* Dryer = nullptr;
    Canvas* canvas = nullptr; // taken from the brush's Drag handler

    void onPointerDown(PointerEvent& e) override;
    void onPointerUp(PointerEvent&) override { letGo(); }
    void onBeginDrag(PointerEvent&) override;
    void onEndDrag(PointerEvent&) override;
    // The brush's work is over: it lets go, cannot be dragged any more, the dryer shows and the
    // brush closes.
    void EndBrush();

protected:
    void awake() override;
    void start() override { applyMute(); }
    void onDisable() override { letGo(); }

private:
    void letGo();
    void applyMute();
    ScratchSurface* layer() const;
    AudioSource* sound() const;
    bool held_ = false;
};

} // namespace pp
