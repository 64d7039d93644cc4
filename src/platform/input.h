#pragma once
// Pointer and key input. The realisation (or a test) queues raw events; phase 1 of the frame
// dispatches them to the objects under the pointer. For one touch the order is:
//   press, drag begin (past a small threshold), one drag per movement, then on lift:
//   release, click (a press and release on the same target without a drag), drop on the
//   target under the pointer, drag end.
// Events go to the nearest object up the hierarchy with an enabled handler for them, and there to
// each enabled handler component. Only the first touch counts until it lifts. Enter and leave are
// sent while the pointer is down and recomputed every frame.
#include "platform/handle.h"
#include "platform/math.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace pp {

class Engine;
class Object;
class Component;

struct PointerEvent {
    int pointerId = 0;
    Vec2 position;             // screen pixels
    Vec2 delta;                // movement since the previous drag event, screen pixels
    Vec2 pressPosition;        // where the touch began
    Object* pressed = nullptr; // the object that took the press
    Object* dragged = nullptr; // the object being dragged
    Object* target = nullptr;  // the raycast target under the pointer
    bool dragging = false;
};

class PointerDownHandler {
public:
    virtual ~PointerDownHandler() = default;
    virtual void onPointerDown(PointerEvent&) = 0;
};
class PointerUpHandler {
public:
    virtual ~PointerUpHandler() = default;
    virtual void onPointerUp(PointerEvent&) = 0;
};
class PointerClickHandler {
public:
    virtual ~PointerClickHandler() = default;
    virtual void onPointerClick(PointerEvent&) = 0;
};
class PointerEnterHandler {
public:
    virtual ~PointerEnterHandler() = default;
    virtual void onPointerEnter(PointerEvent&) = 0;
};
class PointerExitHandler {
public:
    virtual ~PointerExitHandler() = default;
    virtual void onPointerExit(PointerEvent&) = 0;
};
class BeginDragHandler {
public:
    virtual ~BeginDragHandler() = default;
    virtual void onBeginDrag(PointerEvent&) = 0;
};
class DragHandler {
public:
    virtual ~DragHandler() = default;
    virtual void onDrag(PointerEvent&) = 0;
};
class EndDragHandler {
public:
    virtual ~EndDragHandler() = default;
    virtual void onEndDrag(PointerEvent&) = 0;
};
class DropHandler {
public:
    virtual ~DropHandler() = default;
    virtual void onDrop(PointerEvent&) = 0;
};

enum class Key { Backspace, Enter, Escape };

// Receives typed text while it has the keyboard focus (input fields).
class TextInputTarget {
public:
    virtual ~TextInputTarget() = default;
    virtual void onTextInput(std::string_view utf8) = 0;
    virtual void onKey(Key key) = 0;
    virtual void onFocusLost() = 0;
};

class Input {
public:
    explicit Input(Engine& engine) : engine_(engine) {}

    // --- raw events, dispatched in phase 1 of the next frame
    void pointerDown(int id, Vec2 screen);
    void pointerMove(int id, Vec2 screen);
    void pointerUp(int id, Vec2 screen);
    // The touch was interrupted (focus lost, pointer left the window): release and drag end, no drop.
    void pointerCancel();
    void textInput(std::string_view utf8);
    void key(Key k);

    // --- state
    bool pointerHeld() const { return active_; }
    Vec2 pointerPosition() const { return position_; }
    // Presses that reached a handler (pointer down, click or drag) since the engine began; a tool
    // that plays at random tells a screen that answers from one that takes nothing by it.
    std::uint64_t acceptedPresses() const { return acceptedPresses_; }
    // Movement before a drag begins, in reference pixels.
    float dragThreshold = 10;

    // The topmost raycast target at a screen position, or null.
    Object* raycast(Vec2 screen) const;

    void focus(Component& target);
    void clearFocus();
    Component* focused() const { return focus_.get(); }

    // Phase 1. Stops early once a scene load is pending.
    void dispatch();
    // Forgets the touch in progress without sending anything (its objects are gone).
    void reset();

private:
    struct Raw {
        enum class Type { Down, Move, Up, Cancel, Text, Key } type;
        int id = 0;
        Vec2 position;
        std::string text;
        Key key = Key::Enter;
    };
    void handle(const Raw& e);
    void press(Vec2 at);
    void move(Vec2 at);
    void release(Vec2 at, bool cancelled);
    void updateHover();
    PointerEvent& event(Vec2 at);

    Engine& engine_;
    std::vector<Raw> queue_;
    std::vector<Raw> processing_;
    bool active_ = false;
    int pointerId_ = 0;
    Vec2 position_;
    Vec2 lastDragPosition_;
    PointerEvent ev_;
    Weak<Object> pressed_, clickTarget_, dragged_;
    bool eligibleForClick_ = false;
    std::uint64_t acceptedPresses_ = 0;
    bool dragging_ = false;
    std::vector<Weak<Object>> hovered_;
    std::vector<Weak<Object>> nextHovered_;
    Weak<Component> focus_;
};

} // namespace pp
