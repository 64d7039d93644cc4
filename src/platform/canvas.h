#pragma once
// A drawing surface for user-interface objects. A root canvas covers the part of the canvas the
// window shows (the 1080 x 1920 reference canvas grown to the window's aspect, centred on the world
// origin, one reference pixel = 0.01 world units) and follows it when the window changes. Canvases
// draw by sort order; a nested canvas draws inside its parent's order unless it overrides sorting.
#include "platform/component.h"
#include "platform/screen.h"

namespace pp {

class Canvas : public Component {
public:
    Canvas() { uiRole_ = RoleCanvas; }
    int sortOrder = 0;
    bool overrideSorting = false;

    // Window pixels per canvas unit.
    float scaleFactor() const;
    // The canvas this one sorts with (itself when it is a root or overrides sorting).
    bool isSortingRoot() const;
    // A screen position as a point of this canvas's rect (its local space).
    Vec2 screenToLocal(Vec2 screen) const;

protected:
    void awake() override;
    void update() override;

private:
    void followScreen();
};

} // namespace pp
