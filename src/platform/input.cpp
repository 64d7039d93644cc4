/*
 * Turns queued raw pointer, text and key events into handler calls on the objects of the scene.
 * The queueing functions only append; dispatch() takes the queue and passes the events one by one
 * to handle(), which drives a touch through press(), move() and release() and sends text and keys
 * to the focused component. raycast() finds the object under the pointer, and handlerObject()
 * climbs from there to the one that takes the event. Objects are remembered between events as Weak
 * handles, and one PointerEvent, ev_, is reused for the whole touch.
 */
#include "platform/input.h"

#include "platform/component.h"
#include "platform/engine.h"
#include "platform/graphic.h"
#include "platform/ui_walk.h"

#include <algorithm>

namespace pp {

namespace {
// The nearest object from start upwards with an enabled handler H.
template <class H> Object* handlerObject(Object* start) {
    // The start object itself is tested first. A null start gives null, so a raycast that hit
    // nothing can be passed straight in.
    for (Object* o = start; o; o = o->parent())
        for (const auto& c : o->components())
            if (c->activeAndEnabled() && dynamic_cast<H*>(c.get())) return o;
    return nullptr;
}

// Sends to every enabled handler H of o; each component decides for itself.
template <class H, class F> void send(Object* o, F&& fn) {
    if (!o || o->destroyRequested()) return;
    // An index with size() read again each round stays valid when a handler adds components to o,
    // where an iterator could be left dangling.
    for (size_t i = 0; i < o->components().size(); ++i) {
        Component* c = o->components()[i].get();
        if (!c->activeAndEnabled()) continue;
        if (auto* h = dynamic_cast<H*>(c)) fn(*h);
    }
}

// Leave also reaches an object that was just hidden, so it can drop its pressed look.
void sendExit(Object* o, PointerEvent& e) {
    if (!o) return;
    for (size_t i = 0; i < o->components().size(); ++i) {
        Component* c = o->components()[i].get();
        // Only the component's own switch is tested here, where send() uses activeAndEnabled() and
        // also turns away objects about to be destroyed.
        if (!c->enabled()) continue;
        if (auto* h = dynamic_cast<PointerExitHandler*>(c)) h->onPointerExit(e);
    }
}

// Later hits overwrite earlier ones, so the topmost graphic wins only because the walk reaches it
// last.
class RaycastVisitor : public UiVisitor {
public:
    explicit RaycastVisitor(Vec2 canvasPoint) : point_(canvasPoint) {}
    void visit(const UiVisit& v) override {
        if (!v.graphic->raycastTarget || !v.blocks || v.object->destroyRequested()) return;
        if (v.clipped && !v.clip.contains(point_)) return;
        // hitTest() works in the graphic's own space, so the canvas point goes through the inverse
        // transform.
        if (v.graphic->hitTest(v.toCanvas.inverse().apply(point_))) hit = const_cast<Object*>(v.object);
    }
    Object* hit = nullptr;

private:
    Vec2 point_;
};

UiWalker& raycastWalker() {
    static UiWalker w;
    return w;
}
} // namespace

void Input::pointerDown(int id, Vec2 p) {
    // Only events of type Key have their key read; Enter is a filler in the others.
    queue_.push_back({Raw::Type::Down, id, p, {}, Key::Enter});
}
void Input::pointerMove(int id, Vec2 p) {
    queue_.push_back({Raw::Type::Move, id, p, {}, Key::Enter});
}
void Input::pointerUp(int id, Vec2 p) {
    queue_.push_back({Raw::Type::Up, id, p, {}, Key::Enter});
}
void Input::pointerCancel() {
    // The id is not compared for a cancel: handle() ends whichever touch is active, at its last
    // known position.
    queue_.push_back({Raw::Type::Cancel, 0, {}, {}, Key::Enter});
}
void Input::textInput(std::string_view utf8) {
    queue_.push_back({Raw::Type::Text, 0, {}, std::string(utf8), Key::Enter});
}
void Input::key(Key k) {
    queue_.push_back({Raw::Type::Key, 0, {}, {}, k});
}

Object* Input::raycast(Vec2 screen) const {
    RaycastVisitor v(engine_.screen().screenToCanvas(engine_.screen().clampToViewport(screen)));
    raycastWalker().walk(engine_.scenes(), v);
    return v.hit;
}

void Input::focus(Component& target) {
    if (focus_.get() == &target) return;
    clearFocus();
    if (dynamic_cast<TextInputTarget*>(&target)) focus_.reset(&target);
}

void Input::clearFocus() {
    Component* c = focus_.get();
    // Emptied before the callback, so an onFocusLost() that calls clearFocus() or focus() finds no
    // holder and cannot end the same focus twice.
    focus_.reset();
    if (c)
        if (auto* t = dynamic_cast<TextInputTarget*>(c)) t->onFocusLost();
}

void Input::dispatch() {
    processing_.clear();
    // Handlers may queue events or call reset() while the loop runs; both touch queue_ only, so
    // the loop over processing_ stays valid and new events wait for the next dispatch().
    processing_.swap(queue_);
    for (const Raw& e : processing_) {
        if (engine_.scenes().loadPending()) break; // the rest of this frame's events are dropped
        handle(e);
    }
    processing_.clear();
    if (active_ && !engine_.scenes().loadPending()) updateHover();
}

void Input::reset() {
    active_ = false;
    dragging_ = false;
    eligibleForClick_ = false;
    pressed_.reset();
    clickTarget_.reset();
    dragged_.reset();
    hovered_.clear();
    focus_.reset();
    queue_.clear();
}

PointerEvent& Input::event(Vec2 at) {
    ev_.pointerId = pointerId_;
    ev_.position = at;
    ev_.pressed = pressed_.get();
    ev_.dragged = dragged_.get();
    ev_.dragging = dragging_;
    return ev_;
}

void Input::handle(const Raw& e) {
    switch (e.type) {
    case Raw::Type::Down:
        if (active_) return; // only the first touch counts until it lifts
        pointerId_ = e.id;
        press(engine_.screen().clampToViewport(e.position));
        break;
    case Raw::Type::Move:
        if (active_ && e.id == pointerId_) move(engine_.screen().clampToViewport(e.position));
        break;
    case Raw::Type::Up:
        if (active_ && e.id == pointerId_) release(engine_.screen().clampToViewport(e.position), false);
        break;
    case Raw::Type::Cancel:
        if (active_) release(position_, true);
        break;
    case Raw::Type::Text:
        if (auto* t = dynamic_cast<TextInputTarget*>(focus_.get())) t->onTextInput(e.text);
        break;
    case Raw::Type::Key:
        if (auto* t = dynamic_cast<TextInputTarget*>(focus_.get())) t->onKey(e.key);
        break;
    }
}

void Input::press(Vec2 at) {
    active_ = true;
    position_ = at;
    lastDragPosition_ = at;
    dragging_ = false;
    Object* hit = raycast(at);
    // A press on the focused object or on something inside it keeps the focus; any other press,
    // even on nothing, ends the edit.
    if (Component* f = focus_.get();
        f && (!hit || (hit != &f->object() && !hit->isDescendantOf(&f->object()))))
        clearFocus();
    ev_ = PointerEvent{};
    ev_.pressPosition = at;
    ev_.target = hit;
    updateHover();
    Object* down = handlerObject<PointerDownHandler>(hit);
    Object* click = handlerObject<PointerClickHandler>(hit);
    // Without a down handler the click object counts as pressed, so its enabled up handlers still
    // hear the release. The two can differ: a child may take the press while its parent takes the
    // click.
    pressed_.reset(down ? down : click);
    clickTarget_.reset(click);
    eligibleForClick_ = true;
    dragged_.reset(handlerObject<DragHandler>(hit));
    if (down || click || dragged_.get()) ++acceptedPresses_;
    if (down) send<PointerDownHandler>(down, [&](PointerDownHandler& h) { h.onPointerDown(event(at)); });
}

void Input::move(Vec2 at) {
    position_ = at;
    Object* drag = dragged_.get();
    if (!drag) return;
    if (!dragging_) {
        // Events are in screen pixels: at a scale factor of 2, a threshold of 10 means 20 pixels,
        // so a move of 19 is ignored and one of 20 starts the drag.
        float threshold = dragThreshold * engine_.screen().scaleFactor();
        if ((at - ev_.pressPosition).length() < threshold) return;
        dragging_ = true;
        ev_.target = raycast(at);
        send<BeginDragHandler>(drag, [&](BeginDragHandler& h) { h.onBeginDrag(event(at)); });
        // A press taken by another object than the one dragged is released now and cannot click.
        if (Object* p = pressed_.get(); p && p != drag) {
            send<PointerUpHandler>(p, [&](PointerUpHandler& h) { h.onPointerUp(event(at)); });
            pressed_.reset();
        }
        // Once a drag has begun the touch cannot click, even if it ends on the object where it
        // started.
        eligibleForClick_ = false;
    }
    // The first drag carries the movement since the press, so the object stays under the finger.
    ev_.delta = at - lastDragPosition_;
    lastDragPosition_ = at;
    if (ev_.delta.x == 0 && ev_.delta.y == 0) return;
    send<DragHandler>(drag, [&](DragHandler& h) { h.onDrag(event(at)); });
}

void Input::release(Vec2 at, bool cancelled) {
    position_ = at;
    Object* hit = cancelled ? nullptr : raycast(at);
    ev_.target = hit;
    ev_.delta = {};
    Object* pressed = pressed_.get();
    if (pressed) send<PointerUpHandler>(pressed, [&](PointerUpHandler& h) { h.onPointerUp(event(at)); });
    // The click object is searched again from the lift point, so a finger that slides from a
    // button's icon to its label still clicks the button.
    if (!cancelled && eligibleForClick_ && clickTarget_.get() &&
        handlerObject<PointerClickHandler>(hit) == clickTarget_.get())
        send<PointerClickHandler>(clickTarget_.get(),
                                  [&](PointerClickHandler& h) { h.onPointerClick(event(at)); });
    if (dragging_) {
        if (!cancelled)
            if (Object* drop = handlerObject<DropHandler>(hit))
                send<DropHandler>(drop, [&](DropHandler& h) { h.onDrop(event(at)); });
        if (Object* drag = dragged_.get())
            send<EndDragHandler>(drag, [&](EndDragHandler& h) { h.onEndDrag(event(at)); });
    }
    // Cleared after the handlers, which still see the touch as held, and before updateHover(),
    // which then builds an empty list.
    active_ = false;
    dragging_ = false;
    pressed_.reset();
    clickTarget_.reset();
    dragged_.reset();
    updateHover(); // nothing is hovered once the finger is up: everything gets leave
}

void Input::updateHover() {
    nextHovered_.clear();
    if (active_) {
        Object* hit = raycast(position_);
        for (Object* o = hit; o; o = o->parent())
            nextHovered_.emplace_back(o);
    }
    auto contains = [](const std::vector<Weak<Object>>& list, Object* o) {
        return std::any_of(list.begin(), list.end(), [o](const Weak<Object>& w) { return w.get() == o; });
    };
    // Leave goes out before enter, innermost object first, and enter runs outermost first. Going
    // from child B to child C of the same parent A, B gets leave and C gets enter, while A hears
    // nothing.
    for (auto& w : hovered_)
        if (Object* o = w.get(); o && !contains(nextHovered_, o)) sendExit(o, event(position_));
    for (auto it = nextHovered_.rbegin(); it != nextHovered_.rend(); ++it)
        if (Object* o = it->get(); o && !contains(hovered_, o))
            send<PointerEnterHandler>(o, [&](PointerEnterHandler& h) { h.onPointerEnter(event(position_)); });
    hovered_.swap(nextHovered_);
}

} // namespace pp
