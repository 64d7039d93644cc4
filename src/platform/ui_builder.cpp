/*
 * Builds user-interface objects in a scene and returns them wrapped in Node, a pair of plain
 * pointers that is cheap to copy and does not own the object. The creating calls return a new Node
 * for the child, while the setters change the wrapped object and return the same Node, so calls
 * chain. Setters for a graphic, text or button need that component to be there already and
 * otherwise do nothing.
 */
#include "platform/ui_builder.h"

namespace pp {

Node Ui::canvas(std::string name, int sortOrder) const {
    Object* o = scene_.createUi(std::move(name));
    o->add<Canvas>()->sortOrder = sortOrder;
    return Node(scene_, o);
}

Node Node::child(std::string name) const { return Node(*scene_, scene_->createUi(std::move(name), object_)); }

Node Node::image(std::string name, Sprite sprite) const {
    Node n = child(std::move(name));
    auto* im = n.add<Image>();
    im->sprite = sprite;
    // A sprite of width 0, such as the default one may be, leaves the size as created; the caller
    // then sets it with size().
    if (sprite.size.x > 0) n.size(sprite.size.x, sprite.size.y);
    return n;
}

Node Node::text(std::string name, std::string value) const {
    Node n = child(std::move(name));
    n.stretch();
    n.add<Text>()->text = std::move(value);
    return n;
}

Node Node::button(std::string name, Sprite sprite) const {
    Node n = image(std::move(name), sprite);
    n.add<Button>();
    return n;
}

Node Node::canvas(std::string name, int sortOrder, bool overrideSorting) const {
    Node n = child(std::move(name));
    n.stretch();
    auto* c = n.add<Canvas>();
    c->sortOrder = sortOrder;
    c->overrideSorting = overrideSorting;
    return n;
}

Node& Node::at(float x, float y) { object_->setAnchoredPosition({x, y}); return *this; }
Node& Node::depth(float z) {
    Vec3 p = object_->localPosition();
    object_->setLocalPosition({p.x, p.y, z});
    return *this;
}
Node& Node::size(float w, float h) { object_->setSizeDelta({w, h}); return *this; }
Node& Node::anchors(Vec2 min, Vec2 max) { object_->setAnchors(min, max); return *this; }
// Overwrites anchors, size and position, so at(), size() or anchors() must come after it in a
// chain to have an effect.
Node& Node::stretch() {
    object_->setAnchors({0, 0}, {1, 1});
    object_->setSizeDelta({0, 0});
    object_->setAnchoredPosition({0, 0});
    return *this;
}
Node& Node::pivot(float x, float y) { object_->setPivot({x, y}); return *this; }
Node& Node::scale(float s) { object_->setLocalScale({s, s, 1}); return *this; }
Node& Node::rotation(float degrees) { object_->setLocalRotation(degrees); return *this; }

// Replaces alpha along with the colour: alpha(0.5) followed by a colour whose a is 1 ends at 1, so
// call alpha() last.
Node& Node::color(Color c) {
    if (auto* g = object_->get<Graphic>()) g->color = c;
    return *this;
}
Node& Node::alpha(float a) {
    if (auto* g = object_->get<Graphic>()) g->color.a = a;
    return *this;
}
Node& Node::hidden() { object_->setShown(false); return *this; }
Node& Node::tag(std::string t) { object_->tag = std::move(t); return *this; }
// Text switches this off in its constructor, so a node from text() needs raycast(true) to become a
// target.
Node& Node::raycast(bool on) {
    if (auto* g = object_->get<Graphic>()) g->raycastTarget = on;
    return *this;
}
Node& Node::fontSize(float s) {
    if (auto* t = object_->get<Text>()) t->fontSize = s;
    return *this;
}
Node& Node::align(TextAlign a) {
    if (auto* t = object_->get<Text>()) t->alignment = a;
    return *this;
}
Node& Node::outline(float width, Color c) {
    if (auto* t = object_->get<Text>()) {
        t->outlineWidth = width;
        t->outlineColor = c;
    }
    return *this;
}
Node& Node::onClick(std::function<void()> fn) {
    if (auto* b = object_->get<Button>()) b->onClick(std::move(fn));
    return *this;
}

} // namespace pp
