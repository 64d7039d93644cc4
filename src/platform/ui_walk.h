#pragma once
// Walks every shown graphic in drawing order: canvases by sort order (stable, active scene before
// kept objects), each canvas in hierarchy order, a nested canvas that overrides sorting in its own
// place. Drawing and hit-testing both use this walk, so touches follow what is drawn on top.
#include <vector>

#include "platform/math.h"

namespace pp {

class Canvas;
class Graphic;
class Object;
class SceneManager;

struct UiVisit {
    const Graphic* graphic = nullptr;
    const Object* object = nullptr;
    Affine toCanvas;        // the graphic's local space to canvas pixels
    float alpha = 1;        // product of the enclosing groups' alpha
    bool blocks = true;     // false inside a group that lets touches through
    bool clipped = false;
    Rect clip;              // canvas pixels
};

class UiVisitor {
public:
    virtual ~UiVisitor() = default;
    virtual void visit(const UiVisit& v) = 0;
};

class UiWalker {
public:
    void walk(const SceneManager& scenes, UiVisitor& visitor);
    // One object and what lies under it, from a fresh start: no enclosing group's alpha, no clip.
    void walkObject(const Object& root, UiVisitor& visitor) { draw(root, Context{}, root, visitor); }

    // The map from world space to canvas pixels.
    static Affine worldToCanvas();

private:
    struct Entry {
        const Canvas* canvas;
        int order;
        size_t sequence;
    };
    struct Context {
        float alpha = 1;
        bool blocks = true;
        bool clipped = false;
        Rect clip;
    };
    void gather(const Object& o);
    void draw(const Object& o, Context ctx, const Object& root, UiVisitor& visitor);
    static Context inherited(const Object& o);
    static void applyOwn(const Object& o, Context& ctx);

    std::vector<Entry> entries_;
};

} // namespace pp
