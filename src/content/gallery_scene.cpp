#include "content/gallery_scene.h"

#include "content/config.h"
#include "content/wallet.h"
#include "content/widgets.h"
#include "economy/coin_anim.h"
#include "platform/asset_catalog.h"
#include "platform/image.h"
#include "platform/preset_animation.h"
#include "platform/ui_builder.h"

#include <memory>
#include <string>

namespace pp {

namespace {
using config::palette::ink;

// A looping clip of small taps towards the point the hand shows.
void tapTowards(Node hand, Vec2 point) {
    auto* anim = hand.add<PresetAnimation>();
    Clip& tap = anim->add({.id = "Tap", .length = 1.0f, .loop = true});
    Vec3 away{point.x + 14, point.y - 14, 0}, at{point.x, point.y, 0};
    tap.track("", TrackProperty::LocalPosition).keys = {
        {0, away, Ease::InOutQuad}, {0.5f, at, Ease::InOutQuad}, {1.0f, away}};
    anim->playOnStart = "Tap";
}

// A switch that flips between its two pictures when tapped, and an icon that follows it.
void toggleSwitch(Node sw, Image* icon, std::string iconOn, std::string iconOff) {
    auto* image = sw.get<Image>();
    Sprite on = sprite("switch_on"), off = sprite("switch_off");
    Sprite iOn = sprite(iconOn), iOff = sprite(iconOff);
    sw.onClick([=] {
        bool nowOn = !(image->sprite == on);
        image->sprite = nowOn ? on : off;
        if (icon) icon->sprite = nowOn ? iOn : iOff;
    });
}

// The settings panel: two switches with their icons, and every icon of the set.
void buildPanel(Node canvas) {
    // It ends above the banner's strip, so no tap on its last row reaches the banner.
    Node panel = canvas.image("Panel", sprite("panel")).scale(0.55f).at(-265, -440);
    // The card's title sits on the awning, centred on (450, 90) of the 900 x 1200 picture.
    heading(panel, "Title", "Settings").at(0, 510);

    struct Row {
        const char* name;
        const char* on;
        const char* off;
        bool startsOn;
        float y;
    };
    const Row rows[] = {{"Music", "icon_music_on", "icon_music_off", true, 300},
                        {"Sound", "icon_sound_on", "icon_sound_off", false, 150}};
    for (const Row& r : rows) {
        Node icon = panel.image(std::string(r.name) + "Icon", sprite(r.startsOn ? r.on : r.off))
                        .at(-300, r.y)
                        .raycast(false);
        body(panel, std::string(r.name) + "Label", r.name)
            .size(300, 100)
            .anchors({0.5f, 0.5f}, {0.5f, 0.5f})
            .pivot(0, 0.5f)
            .at(-210, r.y)
            .align(TextAlign::Left)
            .fontSize(56);
        Node sw = pressable(panel, std::string(r.name) + "Switch", r.startsOn ? "switch_on" : "switch_off")
                      .at(250, r.y);
        toggleSwitch(sw, icon.get<Image>(), r.on, r.off);
    }

    const char* icons[] = {"icon_play",     "icon_star",      "icon_gift",     "icon_profile",
                           "icon_settings", "icon_privacy",   "icon_more",     "icon_close",
                           "icon_sound_on", "icon_sound_off", "icon_music_on", "icon_music_off"};
    for (int i = 0; i < 12; ++i) {
        float x = -270 + 180 * static_cast<float>(i % 4), y = -60 - 170 * static_cast<float>(i / 4);
        pressable(panel, icons[i], icons[i]).at(x, y);
    }
}

// A reward popup: a coin, the amount, a Claim button with the hand hint, and the close button.
void buildPopup(Node canvas) {
    Node popup = canvas.image("Popup", sprite("popup")).scale(0.5f).at(272, -320);
    // The ribbon's title centres on (430, 92) of the 860 x 900 picture.
    heading(popup, "Title", "Reward!").at(0, 362);
    popup.image("Coin", sprite("coin")).scale(1.5f).at(0, 140).raycast(false);
    popup.text("Amount", "+50")
        .size(600, 140)
        .anchors({0.5f, 0.5f}, {0.5f, 0.5f})
        .at(0, -20)
        .fontSize(config::type::title)
        .color(config::palette::white)
        .outline(config::type::titleOutline, ink);
    Node claim = wideButton(popup, "Claim", ButtonColour::Mint, "Claim").at(0, -215);
    Object* claimObject = claim;
    claim.onClick([claimObject] {
        if (CoinAnim::Instance) CoinAnim::Instance->AddCoin(50, claimObject->position().xy());
    });
    // The close button centres on (790, 110): a round pink button drawn at about 120 px.
    Object* popupObject = popup.object();
    roundButton(popup, "Close", ButtonColour::Pink, "icon_close")
        .scale(0.6f)
        .at(360, 340)
        .onClick([popupObject] { popupObject->setShown(false); });
    // The hand's fingertip, (66, 16) of its 200 x 240 picture, points at the Claim button.
    Node hand = popup.image("Hand", sprite("hand_hint")).pivot(66.0f / 200, 1 - 16.0f / 240).raycast(false);
    tapTowards(hand, {170, -255});
}
} // namespace

void buildGalleryScene(Scene& scene) {
    Ui ui(scene);
    Node canvas = ui.canvas("Canvas");
    background(canvas, "bg_menu");

    Node logo = canvas.image("Logo", sprite("logo")).scale(0.52f).at(0, 760).raycast(false);
    auto* bounce = logo.add<PresetAnimation>();
    Clip& pulse = bounce->add({.id = "Pulse", .length = 0.5f});
    pulse.track("", TrackProperty::Scale).keys = {{0, {0.52f, 0.52f, 1}, Ease::OutQuad},
                                                  {0.2f, {0.57f, 0.57f, 1}, Ease::InOutQuad},
                                                  {0.5f, {0.52f, 0.52f, 1}}};

    // The progress bar: the fill lies over the frame and is cut from the left.
    Node bar = canvas.image("Progress", sprite("progress_frame")).scale(0.55f).at(255, 345).raycast(false);
    Node fill = bar.image("Fill", sprite("progress_fill")).raycast(false);
    auto* fillImage = fill.get<Image>();
    fillImage->type = Image::Type::Filled;
    fillImage->fillMethod = Image::FillMethod::Horizontal;
    fillImage->fillAmount = 0.6f;
    Node caption = body(canvas, "ProgressLabel", "Sewing 60 %")
                       .size(440, 60)
                       .anchors({0.5f, 0.5f}, {0.5f, 0.5f})
                       .at(255, 400);
    Text* captionText = caption.get<Text>();
    auto advance = [fillImage, captionText] {
        int percent = (static_cast<int>(fillImage->fillAmount * 100 + 0.5f) + 10) % 110;
        fillImage->fillAmount = static_cast<float>(percent) / 100;
        captionText->text = "Sewing " + std::to_string(percent) + " %";
    };

    // The wallet's counter, and a debug control that makes coins fly to it from the middle of the
    // screen (they are real coins: the saved balance grows); both above the banner's strip.
    Object* counter = coinCounter(canvas, {272, -610});
    Node fly = wideButton(canvas, "FlyCoins", ButtonColour::Cream, "Debug: +120").scale(0.55f).at(272, -725);
    fly.onClick([] {
        if (CoinAnim::Instance) CoinAnim::Instance->AddCoin(120, {0, 0});
    });

    wideButton(canvas, "Play", ButtonColour::Pink, "Play").scale(0.82f).at(-255, 500).onClick(advance);
    wideButton(canvas, "Shop", ButtonColour::Mint, "Shop").scale(0.82f).at(255, 500).onClick([bounce] {
        bounce->restart("Pulse");
    });
    buildPanel(canvas);
    Object* panel = canvas->child("Panel");
    wideButton(canvas, "Options", ButtonColour::Cream, "Options").scale(0.82f).at(-255, 360).onClick([panel] {
        panel->setShown(!panel->shownSelf());
    });

    buildPopup(canvas);
    Object* popup = canvas->child("Popup");

    // Round buttons: one of each colour, with icons that show what they do, under the shelf.
    const float roundRow = -10;
    Node roundPlay =
        roundButton(canvas, "RoundPlay", ButtonColour::Pink, "icon_play").scale(0.8f).at(-400, roundRow);
    roundPlay.onClick(advance);
    Node sound =
        roundButton(canvas, "RoundSound", ButtonColour::Mint, "icon_sound_on").scale(0.8f).at(-200, roundRow);
    Image* soundIcon = sound->child("Icon")->get<Image>();
    Sprite soundOn = sprite("icon_sound_on"), soundOff = sprite("icon_sound_off");
    sound.onClick([=] { soundIcon->sprite = soundIcon->sprite == soundOn ? soundOff : soundOn; });
    roundButton(canvas, "RoundSettings", ButtonColour::Cream, "icon_settings")
        .scale(0.8f)
        .at(0, roundRow)
        .onClick([panel] { panel->setShown(!panel->shownSelf()); });
    roundButton(canvas, "RoundStar", ButtonColour::Mint, "icon_star")
        .scale(0.8f)
        .at(200, roundRow)
        .onClick([bounce] { bounce->restart("Pulse"); });
    roundButton(canvas, "RoundGift", ButtonColour::Cream, "icon_gift")
        .scale(0.8f)
        .at(400, roundRow)
        .onClick([popup] { popup->setShown(true); });
    addWallet(canvas, {counter});
}

} // namespace pp
