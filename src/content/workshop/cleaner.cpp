#include "content/workshop/cleaner.h"

#include "content/casemaking/line_art.h"
#include "content/config.h"
#include "content/workshop/towel.h"
#include "content/workshop/workshop_art.h"
#include "platform/asset_catalog.h"
#include "platform/collider.h"

namespace pp::workshop {

namespace {
namespace ws = config::workshop;

// The bottle is 200 x 320; its nozzle tip, where the water leaves, is at (40, 40) from its top-left.
constexpr Vec2 nozzle{40 - 100, 160 - 40};

// A fine mist from the nozzle each time the pump goes.
ParticleSettings mist() {
    ParticleSettings s;
    s.duration = 0.3f;
    s.looping = false;
    s.rateOverTime = 0;
    s.bursts = {{0, 12}};
    s.startLifetime = {0.3f, 0.55f};
    s.startSpeed = {1.5f, 3.0f};
    s.startSize = {0.08f, 0.16f};
    s.shape = EmitterShape::Cone;
    s.shapeRadius = 0.05f;
    s.coneAngle = 22;
    s.colorOverLifetime.alphaKeys = {{0, 0.9f}, {1, 0}};
    s.maxParticles = 24;
    return s;
}
} // namespace

Prefab waterDrop() {
    return [drop = sprite("ws_drop")](Scene& scene, Object* parent) -> Object* {
        // Placed by its belly, (30, 50) of the 60 x 80 picture.
        Node d = Ui(scene).wrap(parent).image("Drop", drop).pivot(0.5f, 1 - 50.0f / 80).raycast(false);
        d.tag("WaterDrop");
        auto* box = d.add<BoxCollider>();
        box->isTrigger = true;
        box->size = {60, 80};
        return d;
    };
}

Node sprayBottle(Node parent, std::string name, Vec2 at, Canvas* canvas, Rect box) {
    Node bottle = parent.image(std::move(name), sprite("ws_spray")).at(at.x, at.y);
    dragInBox(bottle, canvas, box);
    // Child 0: the pump handle over the bottle's top right, turning about its hinge, (32, 30) of its
    // 120 x 90 picture on the bottle's (112, 50).
    Node pump = making::picture(bottle, "Pump", "ws_spray_pump", 120, 90)
                    .pivot(32.0f / 120, 1 - 30.0f / 90)
                    .at(12, 110);
    Node spray = bottle.child("Mist").at(nozzle.x, nozzle.y).rotation(45);
    ParticleEmitter* puff = making::particles(spray, mist(), "ws_drop");
    Clip& squeeze = making::anim(pump)->add({.id = "Pump", .length = 0.3f});
    squeeze.track("", TrackProperty::Rotation).keys = {
        {0, {0, 0, 0}, Ease::OutQuad}, {0.1f, {-12, 0, 0}, Ease::InOutQuad}, {0.3f, {0, 0, 0}}};
    squeeze.at(0, [puff] { puff->play(); });
    auto* tip = bottle.add<BoxCollider>();
    tip->isTrigger = true;
    tip->size = {70, 70};
    tip->offset = nozzle;
    closingTool(bottle, false);
    return bottle;
}

Level2Cleaner* buildCleaner(Node parent, const CaseParts& cases, Canvas* canvas) {
    Node bottle = sprayBottle(parent, "Cleaner", ws::cleanerAt, canvas, ws::toolBox).hidden();
    auto* cleaner = bottle.add<Level2Cleaner>();
    cleaner->Drop = waterDrop();
    cleaner->Water = cases.spots;
    return cleaner;
}

} // namespace pp::workshop
