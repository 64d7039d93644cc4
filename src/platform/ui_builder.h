#pragma once
// A small fluent API for building user-interface trees in scene builders and tests:
//   Ui ui(scene);
//   auto canvas = ui.canvas("Canvas");
//   auto play = canvas.button("Play", sprite).at(0, -300).size(560, 180);
//   play.onClick([=] { menu->ChangeMenu(1); });
//   play.text("Label", "Play").fontSize(64);
#include <functional>
#include <string>

#include "platform/button.h"
#include "platform/canvas.h"
#include "platform/canvas_group.h"
#include "platform/image.h"
#include "platform/scene.h"
#include "platform/text.h"

namespace pp {

class Node {
public:
    Node(Scene& scene, Object* object) : scene_(&scene), object_(object) {}

    Object* object() const { return object_; }
    Object* operator->() const { return object_; }
    operator Object*() const { return object_; }

    // Children
    Node child(std::string name) const;                       // an empty rect
    Node image(std::string name, Sprite sprite = {}) const;   // sized to the sprite
    Node text(std::string name, std::string text) const;      // fills its parent
    Node button(std::string name, Sprite sprite = {}) const;  // an image with a Button
    Node canvas(std::string name, int sortOrder, bool overrideSorting = true) const;

    // Layout (reference pixels)
    Node& at(float x, float y);
    Node& depth(float z);
    Node& size(float w, float h);
    Node& anchors(Vec2 min, Vec2 max);
    Node& stretch(); // fill the parent
    Node& pivot(float x, float y);
    Node& scale(float s);
    Node& rotation(float degrees);

    // Looks and state
    Node& color(Color c);
    Node& alpha(float a);
    Node& hidden();
    Node& tag(std::string tag);
    Node& raycast(bool on);
    Node& fontSize(float size);
    Node& align(TextAlign a);
    Node& outline(float width, Color c);
    Node& onClick(std::function<void()> fn);

    template <class T, class... Args> T* add(Args&&... args) const {
        return object_->add<T>(std::forward<Args>(args)...);
    }
    template <class T> T* get() const { return object_->get<T>(); }

private:
    Scene* scene_;
    Object* object_;
};

class Ui {
public:
    explicit Ui(Scene& scene) : scene_(scene) {}
    // A root canvas covering the reference canvas.
    Node canvas(std::string name, int sortOrder = 0) const;
    // Wraps an existing object.
    Node wrap(Object* o) const { return Node(scene_, o); }

private:
    Scene& scene_;
};

} // namespace pp
