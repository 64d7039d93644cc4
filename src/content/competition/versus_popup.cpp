/*
 * Lays out the versus screen and hands its parts to a CompetetionScene, which is left to fill in
 * and animate them. The same helper builds both halves, and its result is copied field by field
 * into the scene component. The rival pouches are then composed from the config table and stored
 * hidden, and the whole popup is hidden last. The caller gets back the popup and the anchor for
 * the player's case.
 */
#include "content/competition/versus_popup.h"

#include "competition/competetion_scene.h"
#include "content/casemaking/line_art.h"
#include "content/config.h"
#include "content/player_pictures.h"
#include "content/widgets.h"
#include "content/workshop/workshop_art.h"
#include "platform/asset_catalog.h"
#include "platform/canvas_group.h"
#include "platform/masked_pictures.h"
#include "platform/particle_emitter.h"
#include "platform/preset_animation.h"

#include <string>

namespace pp::match {

namespace {
const Vec2 centre{0.5f, 0.5f};
// Each side is 480 wide and centred 265 from the middle, so the inner edges lie at -25 and 25 and
// leave a gap of 50.
constexpr float sideX = 265;

// Grey puffs that rise and fade over the losing side.
ParticleSettings puffs() {
    ParticleSettings s;
    s.duration = 1.2f;
    s.looping = false;
    // With no steady rate, puffs come from the two bursts alone: 10 at the start and 6 at 0.3 s.
    // These 16 stay under the cap of 24, and the last is gone by 2.2 s, which is 0.3 plus the
    // longest lifetime of 1.9.
    s.rateOverTime = 0;
    s.bursts = {{0, 10}, {0.3f, 6}};
    s.startLifetime = {1.2f, 1.9f};
    s.startSpeed = {0.4f, 1.1f};
    s.startSize = {0.5f, 0.9f};
    s.startRotation = {0, 360};
    s.rotationSpeed = {-40, 40};
    s.gravityModifier = -0.03f;
    s.shape = EmitterShape::Circle;
    s.shapeRadius = 1.2f;
    s.colorOverLifetime.alphaKeys = {{0, 0.9f}, {0.6f, 0.7f}, {1, 0}};
    s.maxParticles = 24;
    return s;
}

struct Side {
    Image* pic;
    Image* flag;
    Text* name;
    Text* score;
    Image* bar;
    ParticleEmitter* wins;
    ParticleEmitter* loses;
};

// One side of the screen: picture, flag, name plate, score bar; confetti and puffs over it.
Side side(Node screen, const char* name, float x) {
    Node s = screen.child(name).size(480, 1500).at(x, 0);
    Side out{};
    out.pic = s.image("Pic", sprite("avatar_0")).scale(1.2f).at(0, 600).raycast(false).get<Image>();
    out.flag = s.image("Flag", sprite("flag_0")).at(70, 520).raycast(false).get<Image>();
    Node plate = s.image("Plate", sprite("vs_plate")).at(0, 410).raycast(false);
    out.name = numbers(plate, "Name", "").size(340, 80).anchors(centre, centre).at(0, 4).get<Text>();
    Node frame = s.image("ScoreBar", sprite("progress_frame")).scale(0.5f).at(0, -300).raycast(false);
    auto* bar = frame.image("Fill", sprite("progress_fill")).raycast(false).get<Image>();
    // fillAmount only cuts the picture when the type is Filled. The bar starts at 0 to agree with
    // the 0/10 in the score text.
    bar->type = Image::Type::Filled;
    bar->fillAmount = 0;
    out.bar = bar;
    out.score =
        numbers(s, "Score", "Score : 0/10").size(420, 80).anchors(centre, centre).at(0, -380).get<Text>();
    Node fx = s.child("Effects").at(0, 100);
    // Offsets add up through the parents: the confetti starts at 100 - 300 = -200 on its side, the
    // puffs at 100.
    out.wins = making::particles(fx.child("Confetti").at(0, -300), workshop::confetti(), "ws_confetti_2");
    out.loses = making::particles(fx.child("Puffs"), puffs(), "vs_puff");
    return out;
}
} // namespace

VersusParts buildVersusPopup(Node overlay) {
    Node popup = overlay.child("VS_Popup").stretch();
    popup.image("Shade").stretch().color(config::palette::ink).alpha(0.55f);
    Node screen = popup.image("Versus", sprite("vs_backdrop")).at(0, 60).raycast(false);
    popup.add<CanvasGroup>();
    auto* vs = popup.add<CompetetionScene>();
    auto& pictures = *popup.add<MaskedPictures>();
    vs->AllFlags = playerFlags();
    vs->AllPics = playerPictures();

    Side you = side(screen, "Left", -sideX);
    Side rival = side(screen, "Right", sideX);
    // The field names don't tell the sides apart. PlayerPic, PlayerFlag, Name, Score and Slider
    // belong to the player on the left, while Pic, Flag and the Player_ fields with an underscore
    // belong to the rival on the right.
    vs->PlayerPic = you.pic;
    vs->PlayerFlag = you.flag;
    vs->Name = you.name;
    vs->Score = you.score;
    vs->Slider = you.bar;
    vs->LeftSide = you.wins;
    vs->LeftLose = you.loses;
    vs->Pic = rival.pic;
    vs->Flag = rival.flag;
    vs->Player_Name = rival.name;
    vs->Player_Score = rival.score;
    vs->Player_Slider = rival.bar;
    vs->RightSide = rival.wins;
    vs->RightLose = rival.loses;

    Node badge = screen.image("VS", sprite("vs_badge")).at(0, 560).raycast(false);
    Clip& pulse = badge.add<PresetAnimation>()->add({.id = "Pulse", .length = 1.6f, .loop = true});
    pulse.track("", TrackProperty::Scale).keys = {
        {0, {1, 1, 1}, Ease::InOutSine}, {0.8f, {1.1f, 1.1f, 1}, Ease::InOutSine}, {1.6f, {1, 1, 1}}};
    badge.get<PresetAnimation>()->playOnStart = "Pulse";

    // The player's case arrives here at scale 1; the rival's pouch faces it.
    Node reference = screen.child("ReferenceCase").size(10, 10).at(-sideX, 40).scale(0.95f);
    Node rivals = screen.child("OppositeCases").at(sideX, 40);
    int k = 0;
    // Each row is a pouch kind and a fabric. The first, {0, 4}, lays fabric_4 into pouch_shape_0
    // with pouch_trim_0 and becomes OppositeCase0, so the list keeps the table's order.
    for (const auto& [kind, fabric] : config::match::rivalPouches) {
        Sprite look = pictures.compose(sprite("fabric_" + std::to_string(fabric)),
                                       sprite("pouch_shape_" + std::to_string(kind)),
                                       sprite("pouch_trim_" + std::to_string(kind)));
        // The scale matches ReferenceCase, so both pouches are reduced alike.
        Node pouch =
            rivals.image("OppositeCase" + std::to_string(k++), look).scale(0.95f).raycast(false).hidden();
        vs->OppositeCase.push_back(pouch);
    }
    popup.hidden();
    return {popup, reference};
}

} // namespace pp::match
