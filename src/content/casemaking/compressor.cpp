#include "content/casemaking/compressor.h"

#include "content/casemaking/line_art.h"
#include "platform/asset_catalog.h"

namespace pp::making {

namespace {
// The head goes down (its thump just before it lands) and comes up again.
void headAnimations(Node press, Compress* compress) {
    auto* moves = anim(press);
    Clip& down = moves->add({.id = "MoveDown", .length = 0.6f});
    down.track("Head", TrackProperty::LocalPosition).keys = {{0, {0, 194, 0}, Ease::InQuad},
                                                             {0.6f, {0, -118, 0}}};
    down.at(0.5f, [compress] { compress->CompressSound(); });
    Clip& up = moves->add({.id = "MoveUp", .length = 0.6f});
    up.track("Head", TrackProperty::LocalPosition).keys = {{0, {0, -118, 0}, Ease::OutQuad},
                                                           {0.6f, {0, 194, 0}}};
}

// Leaving at the end: the press slides down off the rug and fades; the made case shrinks away.
void leavingAnimations(Node press, Node place) {
    press.add<CanvasGroup>();
    Clip& away = anim(press)->add({.id = "Out", .length = 0.6f});
    away.track("", TrackProperty::LocalPosition).keys = {{0, {0, -260, 0}, Ease::InBack},
                                                         {0.6f, {0, -1400, 0}}};
    away.track("", TrackProperty::Alpha).keys = {{0, {1, 0, 0}}, {0.6f, {0, 0, 0}}};
    place.add<CanvasGroup>();
    Clip& lift = anim(place)->add({.id = "Out", .length = 0.3f});
    lift.track("", TrackProperty::Scale).keys = {{0, {1, 1, 1}, Ease::InBack}, {0.3f, {0.2f, 0.2f, 1}}};
    lift.track("", TrackProperty::Alpha).keys = {{0, {1, 0, 0}}, {0.3f, {0, 0, 0}}};
}
} // namespace

CompressorParts buildCompressor(Node panel) {
    Node press = pressablePicture(panel, "Compress", "line_compressor_base", 800, 1000).at(0, -260);
    auto* compress = press.add<Compress>();
    press.onClick([compress] { compress->CompressWorking(); });
    Node spotRing = picture(press, "PourSpot", "line_compressor_pour_spot", 360, 140).at(0, -222);
    Node puddle = picture(press, "Liquid", "line_compressor_liquid", 420, 100).at(0, -222).scale(0);
    // The made case sits on the tray, as tall as the lowered head, which hides it until it lifts.
    Node place = press.child("PouchPlace").size(220, 220).at(0, -134).hidden();
    Node made = place.button("CaseMake", sprite("case_0")).size(220, 220);
    plainButton(made);
    auto* pouch = made.add<Pouch>();
    made.onClick([pouch] { pouch->ButtonClick(); });
    // The head takes touches for the press: pressed down, it lies over the made case.
    Node head = picture(press, "Head", "line_compressor_head", 720, 220).at(0, 194).raycast(true);
    Node puffs = head.child("Steam").at(0, -110);
    compress->Particle = particles(puffs, steam(), "sparkle");
    headAnimations(press, compress);
    leavingAnimations(press, place);

    Image* fill = fillBar(panel, "Bar", "line_compressor_bar_frame", "line_compressor_bar_fill", -606);
    compress->Liquid = puddle;
    compress->Bar = fill->object().parent();
    compress->Pouch = place;
    pouch->pouchPlace = place;
    pouch->Compresser = press;
    return {press, made, puddle, spotRing, compress, pouch};
}

} // namespace pp::making
