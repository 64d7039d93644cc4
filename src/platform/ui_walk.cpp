/*
 * Visits user-interface graphics in drawing order, in two passes. walk() first gathers the shown
 * canvases that sort on their own and orders them, then draws the subtree of each, stopping at
 * nested canvases that have their own entry. Alpha, touch blocking and clipping travel down in a
 * Context passed by value, so what an object adds reaches its own subtree but not its siblings.
 * Entries hold plain pointers, so a visitor must not destroy canvases during the walk.
 */
#include "platform/ui_walk.h"

#include <algorithm>

#include "platform/canvas.h"
#include "platform/canvas_group.h"
#include "platform/graphic.h"
#include "platform/scene.h"

namespace pp {

namespace {
bool live(const Component& c) { return c.activeAndEnabled(); }

// The upright box round the four mapped corners, so a rotated rect gives a larger one: a 10 by 10
// square turned by 45 degrees yields about 14.1 by 14.1.
Rect bounds(const Affine& m, Rect r) {
    Vec2 p[4] = {m.apply({r.x, r.y}), m.apply({r.right(), r.y}), m.apply({r.right(), r.top()}),
                 m.apply({r.x, r.top()})};
    float x0 = p[0].x, x1 = p[0].x, y0 = p[0].y, y1 = p[0].y;
    for (const Vec2& q : p) {
        x0 = std::min(x0, q.x), x1 = std::max(x1, q.x);
        y0 = std::min(y0, q.y), y1 = std::max(y1, q.y);
    }
    return {x0, y0, x1 - x0, y1 - y0};
}

// Rects that do not meet give size 0, never a negative one: x spans of 0 to 10 and 20 to 30 make
// x0 = 20 and x1 = 10, and the width is held at 0.
Rect intersect(Rect a, Rect b) {
    float x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
    float x1 = std::min(a.right(), b.right()), y1 = std::min(a.top(), b.top());
    return {x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
}

const Canvas* sortingCanvas(const Object& o) {
    if (!(o.uiRoles() & Component::RoleCanvas)) return nullptr;
    for (const auto& c : o.components())
        if (c->uiRole() == Component::RoleCanvas && live(*c)) {
            auto* canvas = static_cast<const Canvas*>(c.get());
            if (canvas->isSortingRoot()) return canvas;
        }
    return nullptr;
}
} // namespace

Affine UiWalker::worldToCanvas() {
    return {Screen::pixelsPerUnit, 0, 0, Screen::pixelsPerUnit, Screen::referenceWidth / 2,
            Screen::referenceHeight / 2};
}

// A hidden object ends the descent, so canvases below it get no entry.
void UiWalker::gather(const Object& o) {
    if (!o.shownInHierarchy()) return;
    if (const Canvas* c = sortingCanvas(o)) entries_.push_back({c, c->sortOrder, entries_.size()});
    for (const Object* child : o.children()) gather(*child);
}

void UiWalker::applyOwn(const Object& o, Context& ctx) {
    uint8_t roles = o.uiRoles();
    if (!(roles & (Component::RoleGroup | Component::RoleMask))) return;
    for (const auto& c : o.components()) {
        if (!live(*c)) continue;
        if (c->uiRole() == Component::RoleGroup) {
            auto* g = static_cast<const CanvasGroup*>(c.get());
            ctx.alpha *= g->alpha;
            ctx.blocks = ctx.blocks && g->blocksRaycasts;
        } else if (c->uiRole() == Component::RoleMask && o.isUi()) {
            Rect r = bounds(worldToCanvas() * o.worldMatrix(), o.localRect());
            // The first mask sets the clip outright, since the rect means nothing until clipped is
            // true; further masks can only narrow it.
            ctx.clip = ctx.clipped ? intersect(ctx.clip, r) : r;
            ctx.clipped = true;
        }
    }
}

// Collects what the ancestors add; draw() adds the object's own part. walk() starts directly at
// each sorting canvas, so without this a nested one would lose the alpha, blocking and clip of the
// groups and masks above it.
UiWalker::Context UiWalker::inherited(const Object& o) {
    Context ctx;
    const Object* chain[64];
    int n = 0;
    for (const Object* p = o.parent(); p && n < 64; p = p->parent()) chain[n++] = p;
    while (n > 0) applyOwn(*chain[--n], ctx);
    return ctx;
}

void UiWalker::draw(const Object& o, Context ctx, const Object& root, UiVisitor& visitor) {
    if (!o.shownInHierarchy()) return;
    // The root is exempt: walk() passes a sorting canvas as root, and this test would otherwise
    // skip its whole subtree.
    if (&o != &root && sortingCanvas(o)) return; // drawn in its own place
    applyOwn(o, ctx);
    if (o.uiRoles() & Component::RoleGraphic) {
        Affine m = worldToCanvas() * o.worldMatrix();
        for (const auto& c : o.components()) {
            if (c->uiRole() != Component::RoleGraphic || !live(*c)) continue;
            UiVisit v;
            v.graphic = static_cast<const Graphic*>(c.get());
            v.object = &o;
            v.toCanvas = m;
            v.alpha = ctx.alpha;
            v.blocks = ctx.blocks;
            v.clipped = ctx.clipped;
            v.clip = ctx.clip;
            visitor.visit(v);
        }
    }
    const auto& children = o.children();
    for (size_t i = 0; i < children.size(); ++i) draw(*children[i], ctx, root, visitor);
}

void UiWalker::walk(const SceneManager& scenes, UiVisitor& visitor) {
    entries_.clear();
    if (const Scene* s = scenes.active())
        for (const Object* r : s->roots()) gather(*r);
    for (const Object* r : scenes.kept().roots()) gather(*r);
    // Sequence breaks ties, so this is stable without stable_sort's temporary buffer.
    std::sort(entries_.begin(), entries_.end(), [](const Entry& a, const Entry& b) {
        return a.order != b.order ? a.order < b.order : a.sequence < b.sequence;
    });
    for (const Entry& e : entries_) {
        const Object& root = e.canvas->object();
        draw(root, inherited(root), root, visitor);
    }
}

} // namespace pp
