#pragma once
// Trigger contacts, as the components on both objects of an overlapping pair receive them.
//   class PotTrigger : public Component, public TriggerHandler {
//       void onTriggerEnter(const Contact& c) override { if (c.otherTag() == "Material") ++count; }
//   };
// For every pair of shapes of which at least one is a trigger, after each physics step:
//   enter  the first step they overlap
//   stay   every step they overlap, the first included, with the step's length
//   exit   the first step they no longer overlap; at once when either shape is switched off or
//          removed, or its object is hidden or destroyed
// Each event goes to every enabled TriggerHandler component on each of the two objects, never to
// one whose object is hidden or destroyed. A step's events come in a fixed order: every exit, then
// every enter, then every stay, each by the order in which the shapes were switched on.
#include "platform/handle.h"
#include "platform/object.h"

#include <string>

namespace pp {

class Collider;

struct Contact {
    Weak<Object> other;           // the other shape's object (alive during the call)
    Weak<Collider> otherCollider; // the other shape
    Weak<Collider> collider;      // the receiving object's own shape in this pair

    // The other object's name and tag; empty once it is gone (for a contact kept past the call).
    const std::string& otherName() const { return other ? other->name : none(); }
    const std::string& otherTag() const { return other ? other->tag : none(); }

private:
    static const std::string& none() {
        static const std::string empty;
        return empty;
    }
};

class TriggerHandler {
public:
    virtual ~TriggerHandler() = default;
    virtual void onTriggerEnter(const Contact&) {}
    virtual void onTriggerStay(const Contact&, double /*stepLength*/) {}
    virtual void onTriggerExit(const Contact&) {}
};

} // namespace pp
