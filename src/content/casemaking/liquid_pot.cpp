/*
 * Builds the pot of melt and the clip that carries out the whole pour. A tap goes to
 * LiquidPot::PotButton. In Rot the pot travels and tips until 0.6 s, holds until 1.8 s and is back
 * at 2.4 s, when LiquidPot::Out is called.
 */
#include "content/casemaking/liquid_pot.h"

#include "content/casemaking/line_art.h"

namespace pp::making {

LiquidPot* buildLiquidPot(Node panel, Node puddle, Object* pourSpot) {
    Node jug = pressablePicture(panel, "LiquidPot", "line_pot", 320, 300).at(-290, 438);
    picture(jug, "Melt", "line_pot_liquid", 320, 300);
    picture(jug, "Front", "line_pot_front", 320, 300).alpha(0.9f);
    auto* pour = jug.add<LiquidPot>();
    jug.onClick([pour] { pour->PotButton(); });
    Clip& rot = anim(jug)->add({.id = "Rot", .length = 2.4f});
    // The first and last keys repeat the place given to the jug above; if only one is changed, the
    // pot jumps as the clip starts or ends.
    rot.track("", TrackProperty::LocalPosition).keys = {{0, {-290, 438, 0}, Ease::InOutQuad},
                                                        {0.6f, {-190, 120, 0}, Ease::Linear},
                                                        {1.8f, {-190, 120, 0}, Ease::InOutQuad},
                                                        {2.4f, {-290, 438, 0}}};
    // The melt runs out while the pot is tipped: it goes back to its shelf empty.
    rot.track("Melt", TrackProperty::Alpha).keys = {{0, {1, 0, 0}}, {0.6f, {1, 0, 0}}, {1.6f, {0, 0, 0}}};
    rot.track("", TrackProperty::Rotation).keys = {{0, {0, 0, 0}, Ease::InOutQuad},
                                                   {0.6f, {-95, 0, 0}, Ease::Linear},
                                                   {1.8f, {-95, 0, 0}, Ease::InOutQuad},
                                                   {2.4f, {0, 0, 0}}};
    // Started at 0.6 s, these 1.2 s end at 1.8 s, just as the pot begins to swing back.
    Clip& grow = anim(puddle)->add({.id = "Grow", .length = 1.2f});
    grow.track("", TrackProperty::Scale).keys = {{0, {0.1f, 0.1f, 1}, Ease::OutQuad}, {1.2f, {1, 1, 1}}};
    // Fires when the pot is in place and fully tipped, so the melt does not spread before it can
    // pour.
    rot.at(0.6f, [puddle = puddle.object(), pourSpot] {
        if (auto* a = puddle->get<PresetAnimation>()) a->restart("Grow");
        pourSpot->setShown(false);
    });
    rot.atEnd([pour] { pour->Out(); });
    return pour;
}

} // namespace pp::making
