#include "content/menu/mode_panel.h"

#include "competition/mode_selection.h"
#include "content/config.h"
#include "content/menu/panel_parts.h"
#include "content/widgets.h"
#include "platform/asset_catalog.h"
#include "platform/preset_animation.h"

#include <string>

namespace pp::main_menu {

namespace {
constexpr float cardScale = 0.82f;

// A mode card: the picture that presses, its label and its line beneath, and the intro that pops
// it in (delay s after the panel shows). Returns the card and its intro clip.
std::pair<Node, Clip*> modeCard(Node c, std::string name, const char* picture, const char* label,
                                const char* line, float x, float delay) {
    Node b = pressable(c, name, picture).scale(cardScale).at(x, 40);
    // On the card's label band (its centre 160 px below the card's), inside the stitching.
    b.text("Label", label)
        .at(0, -160)
        .size(360, 90)
        .anchors({0.5f, 0.5f}, {0.5f, 0.5f})
        .fontSize(config::type::button)
        .color(config::palette::ink);
    centred(body(b, "Line", line), 440, 80).at(0, -354).fontSize(config::type::caption / cardScale);
    Clip& intro = b.add<PresetAnimation>()->add({.id = "Intro", .length = delay + 0.5f});
    const float s = cardScale;
    intro.track("", TrackProperty::Scale).keys = {
        {0, {0, 0, 1}}, {delay, {s * 0.6f, s * 0.6f, 1}, Ease::OutBack}, {delay + 0.4f, {s, s, 1}}};
    return {b, &intro};
}

// A prop on a card, under the card's touch.
Node prop(Node card, std::string name, const char* picture, float scale, float x, float y) {
    return card.image(std::move(name), sprite(picture)).scale(scale).at(x, y).raycast(false);
}
} // namespace

Node buildModes(Node canvas, MenuScenes* menu, std::vector<Object*>& counters) {
    Node panel = canvas.child("ModeSelection").stretch().hidden();
    auto* modes = panel.add<ModeSelection>();
    topBar(panel, menu, HomePanel, counters);
    Node c = card(panel, "Choose a mode");

    // The shop: three cases fanned over the card and a spray bottle leaning on it.
    auto [shop, shopIntro] = modeCard(c, "SimpleMode", "mode_shop", "Shop", "Serve customers", -200, 0);
    modes->SimpleMode = shop;
    const float rest[] = {-20, -5, 6};
    const char* fan[] = {"case_0", "case_2", "case_4"};
    Object** cases[] = {&modes->SimpleCase1, &modes->SimpleCase2, &modes->SimpleCase3};
    for (int i = 0; i < 3; ++i) {
        std::string name = "SimpleCase" + std::to_string(i + 1);
        Node k = prop(shop, name, fan[i], 0.5f, -120.0f + 120.0f * i, 290.0f + (i == 1 ? 24.0f : 0.0f));
        k->setLocalRotation(rest[i]);
        *cases[i] = k;
        shopIntro->track(name, TrackProperty::Rotation).keys = {
            {0, {0, 0, 0}}, {0.3f, {0, 0, 0}, Ease::OutBack}, {0.5f, {rest[i], 0, 0}}};
    }
    Node bottle = prop(shop, "Bottle", "ws_spray", 0.62f, -200, -90).hidden();
    modes->Bottle = bottle;
    shopIntro->track("Bottle", TrackProperty::Shown).keys = {{0, {0, 0, 0}}, {0.35f, {1, 0, 0}}};
    shopIntro->track("Bottle", TrackProperty::Scale).keys = {{0.35f, {0.2f, 0.2f, 1}, Ease::OutBack},
                                                             {0.5f, {0.62f, 0.62f, 1}}};

    // The contest: two pouches slide apart over the card and the VS badge pops in beside it.
    auto [contest, contestIntro] =
        modeCard(c, "MultiMode", "mode_contest", "Contest", "Beat a rival", 200, 0.1f);
    modes->MultiMode = contest;
    Node pair = contest.child("Cases").size(10, 10).at(0, 320);
    for (int i = 0; i < 2; ++i) {
        // Named apart from the case choice's buttons "Case0".."Case5".
        std::string name = "ContestCase" + std::to_string(i + 1);
        Node k = prop(pair, name, i == 0 ? "case_1" : "case_3", 0.5f, 0, 0);
        *(i == 0 ? &modes->Case1 : &modes->Case2) = k;
        const float out = i == 0 ? -95.0f : 95.0f;
        contestIntro->track("Cases/" + name, TrackProperty::LocalPosition).keys = {
            {0, {0, 0, 0}}, {0.25f, {0, 0, 0}, Ease::OutBack}, {0.55f, {out, 0, 0}}};
    }
    Node vs = prop(contest, "VS", "vs_badge", 0.5f, -245, 120);
    vs->setLocalScale({0, 0, 0});
    modes->VS = vs;
    contestIntro->track("VS", TrackProperty::Scale).keys = {
        {0, {0, 0, 0}}, {0.4f, {0, 0, 0}, Ease::OutBack}, {0.6f, {0.5f, 0.5f, 1}}};
    contestIntro->length = 0.65f;

    // Locked: the same place, a padlock and a video badge; a video opens it for good.
    auto [locked, lockedIntro] =
        modeCard(c, "MultiModeLock", "mode_contest_locked", "Contest", "Watch a video to unlock", 200, 0.1f);
    modes->MultiModeLock = locked;
    lockedIntro->track("", TrackProperty::Rotation).keys = {{0.5f, {0, 0, 0}, Ease::InOutSine},
                                                            {0.6f, {-3, 0, 0}, Ease::InOutSine},
                                                            {0.7f, {3, 0, 0}},
                                                            {0.8f, {0, 0, 0}}};
    lockedIntro->length = 0.8f;

    shop.onClick([menu, modes] {
        menu->PlayBtnSound();
        modes->ModeSelect(0);
        menu->ChangeMenu(CustomerPanel);
    });
    contest.onClick([menu, modes] {
        menu->PlayBtnSound();
        modes->ModeSelect(1);
        menu->ChangeMenu(BidPanel);
    });
    locked.onClick([modes] { modes->unlockMode(); });
    caption(c, "Hint", "Tap a card to step in.", 760, 80, -420);
    return panel;
}

} // namespace pp::main_menu
