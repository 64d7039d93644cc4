#pragma once
// On every decoration a decoration station makes: its options frame (child 1; remove, zoom in,
// zoom out and confirm, whose icon is dimmed while it is off). The confirm is on only while the
// decoration overlaps the placement point. A zoom step is 0.1 of the size it was made at, at most
// three either way; a new press takes over from a zoom still running. Confirmed, the decoration
// goes under the case for good: it takes no touches, no drags and no contacts, and its frame goes.
#include "platform/component.h"
#include "platform/handle.h"
#include "platform/math.h"
#include "platform/trigger_handler.h"
#include "platform/tween.h"

namespace pp {

class InstantiateObject;

class InstantiateOptions : public Component, public TriggerHandler {
public:
    static constexpr int steps = 3;
    static constexpr float step = 0.1f, zoomSeconds = 0.2f;

    int i = 0;                            // the zoom step, -3 to 3
    Object* Border = nullptr;             // the options frame; child 1 the confirm, its icon child 0
    InstantiateObject* creator = nullptr; // the page that made it
    int item = -1;                        // its item on that page

    void ZoomIn();
    void ZoomOut();
    void Remove();
    void Ok();
    // At a hand-in: a decoration still pending is confirmed where it can be, else removed.
    void settle();

    bool confirmed() const { return confirmed_; }
    bool confirmEnabled() const;

    void onTriggerEnter(const Contact& c) override { pointContact(c, true); }
    void onTriggerExit(const Contact& c) override { pointContact(c, false); }

protected:
    void awake() override;
    void start() override;

private:
    void zoomTo(int step);
    void pointContact(const Contact& c, bool over);
    void leave(); // what confirming and removing share
    Object* confirmButton() const;
    Weak<Object> frame_;
    Vec3 madeScale_{1, 1, 1};
    TweenRef zoom_;
    bool confirmed_ = false;
};

} // namespace pp
