#include "casemaking/pot_trigger.h"

#include "casemaking/case_scene_manager.h"
#include "platform/collider.h"
#include "platform/object_helpers.h"
#include "platform/rigidbody.h"
#include "platform/time.h"
#include "shell/sounds.h"

#include <algorithm>

namespace pp {

void PotTrigger::start() {
    if (CaseSceneManager::instance)
        if (Component* drag = CaseSceneManager::instance->potDrag()) drag->setEnabled(false);
}

bool PotTrigger::counted(const Object* piece) const {
    return std::find(counted_.begin(), counted_.end(), piece) != counted_.end();
}

void PotTrigger::onTriggerEnter(const Contact& c) {
    Object* piece = c.other.get();
    if (!piece || piece->tag != "Material") return;
    // A piece that bounces up through the opening and falls back in is the same piece.
    if (counted(piece)) return;
    counted_.push_back(piece);
    ++count;
    playSfx(Sfx::Plop);
    if (MaterialPlace) piece->setParent(MaterialPlace, true);
    if (count == piecesNeeded) {
        // The line is past the bowl; the door waits until the pieces lie still in the pot.
        if (CaseSceneManager* line = CaseSceneManager::instance) {
            line->i = OvenStep::DoorForPieces;
            line->DisableAll();
        }
        startRoutine(settle());
    }
}

bool PotTrigger::allInAndStill() const {
    for (const Weak<Object>& w : expected_)
        if (const Object* piece = w.get(); piece && !counted(piece)) return false;
    if (!MaterialPlace) return true;
    for (const Object* piece : MaterialPlace->children())
        if (auto* body = piece->get<Rigidbody>();
            body && !body->removed() && body->type == BodyType::Dynamic) {
            Vec2 v = body->velocity();
            if (v.x * v.x + v.y * v.y > restingSpeed * restingSpeed) return false;
        }
    return true;
}

Routine PotTrigger::settle() {
    CaseSceneManager* line = CaseSceneManager::instance;
    if (line) restartClip(line->Bowl, "RotateOut");
    co_await wait(settleSeconds);
    const double until = time().time + (settleAtMost - settleSeconds);
    co_await waitUntil([this, until] { return allInAndStill() || time().time >= until; });
    FixPieces();
    // The door's first press moves the line past step 1; switching the door on after that would
    // let a fast player skip the heating.
    if (line && line->i == OvenStep::DoorForPieces) line->EnableNext();
}

void PotTrigger::FixPieces() {
    if (!MaterialPlace) return;
    for (Object* piece : MaterialPlace->children()) {
        if (auto* body = piece->get<Rigidbody>(); body && !body->removed()) body->remove();
        if (auto* shape = piece->get<PolygonCollider>(); shape && !shape->removed()) shape->remove();
    }
}

void PotTrigger::Expect(std::vector<Object*> pieces) {
    for (Object* p : pieces)
        expected_.emplace_back(p);
    if (!watching_) {
        watching_ = true;
        startRoutine(putBack());
    }
}

Vec3 PotTrigger::aboveOpening() const {
    Vec2 local{0, 0};
    for (const auto& c : object().components())
        if (auto* box = dynamic_cast<BoxCollider*>(c.get()); box && box->isTrigger) {
            Rect r = box->box();
            local = {r.x + r.w / 2, r.y + r.h + putBackHeight};
        }
    Vec2 world = object().transformPoint(local);
    return {world.x, world.y, object().position().z};
}

Routine PotTrigger::putBack() {
    while (!allInAndStill() || count < piecesNeeded) {
        co_await wait(putBackSeconds);
        float spread = -1;
        for (const Weak<Object>& w : expected_) {
            Object* piece = w.get();
            if (!piece || counted(piece)) continue;
            Vec3 at = aboveOpening();
            // Side by side, so two pieces put back together do not start inside each other.
            at.x += spread * 0.25f;
            spread = spread >= 1 ? -1 : spread + 1;
            piece->setPosition(at);
            piece->setRotation(0);
            if (auto* body = piece->get<Rigidbody>()) {
                body->setVelocity({0, 0});
                body->setAngularVelocity(0);
            }
        }
    }
}

void PotTrigger::onPointerDown(PointerEvent&) {
    if (Hand) Hand->setShown(false);
}

void PotTrigger::onPointerUp(PointerEvent&) {
    // Still draggable: the pot was let go away from its target, so it still needs moving.
    Component* drag = CaseSceneManager::instance ? CaseSceneManager::instance->potDrag() : nullptr;
    if (Hand && drag && drag->enabled()) Hand->setShown(true);
}

} // namespace pp
