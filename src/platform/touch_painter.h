#pragma once
// Paints while it is enabled and the pointer is down: stamps along the pointer's path on the
// paint surface under the pointer. The surface is found by position, not by hit-testing, because
// the tool being dragged sits under the finger.
#include "platform/component.h"
#include "platform/paint_layer.h"

namespace pp {

class PaintSurface;

class TouchPainter : public Component {
public:
    PaintBrush brush; // radius in layer pixels, colour or texture

protected:
    void update() override;
    void onDisable() override { last_ = nullptr; }

private:
    PaintSurface* surfaceAt(Vec2 world) const;
    PaintSurface* last_ = nullptr;
    Vec2 lastWorld_;
};

} // namespace pp
