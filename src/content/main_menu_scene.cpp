#include "content/main_menu_scene.h"

#include "content/config.h"
#include "content/popup_animations.h"
#include "content/shared_objects.h"
#include "content/widgets.h"
#include "platform/asset_catalog.h"
#include "platform/preset_animation.h"
#include "shell/goto_scene.h"
#include "shell/settings.h"
#include "shell/sound_manager.h"
#include "shell/sound_on_off.h"

namespace pp {

namespace {
void click() {
    if (SoundManager::Instance) SoundManager::Instance->PlaySound(0);
}

// The settings popup: a shade over the menu and a card with the two switches.
Object* buildSettingPopup(Node canvas) {
    Node popup = canvas.child("SettingPopup").stretch();
    popup.image("Shade").stretch().color(config::palette::ink).alpha(0.45f); // takes the touches behind
    Node card = popup.image("Body", sprite("popup")).at(0, 40);
    heading(card, "Title", "Settings").size(600, 100).anchors({0.5f, 0.5f}, {0.5f, 0.5f}).at(0, 362);
    addPopupAnimations(card, popup);

    auto* settings = popup.add<Settings>();
    settings->OnOff = {sprite("switch_off"), sprite("switch_on")};
    struct Row {
        const char* name;
        const char* label;
        const char* icon;
        float y;
    };
    for (Row r : {Row{"Sound", "Sound effects", "icon_sound_on", 120}, Row{"Music", "Music", "icon_music_on", -80}}) {
        card.image(std::string(r.name) + "Icon", sprite(r.icon)).at(-290, r.y).raycast(false);
        body(card, std::string(r.name) + "Label", r.label)
            .size(360, 100).anchors({0.5f, 0.5f}, {0.5f, 0.5f}).pivot(0, 0.5f).at(-200, r.y).align(TextAlign::Left);
        Node sw = pressable(card, std::string(r.name) + "Button", "switch_on").at(250, r.y);
        if (std::string(r.name) == "Sound") {
            settings->SoundButton = sw.get<Image>();
            sw.onClick([settings] { settings->Sound(); });
        } else {
            settings->MusicButton = sw.get<Image>();
            sw.onClick([settings] { settings->Music(); });
        }
    }
    body(card, "Note", "Your choices are kept for next time.").size(640, 80).anchors({0.5f, 0.5f}, {0.5f, 0.5f}).at(0, -260).fontSize(config::type::caption);
    Object* popupObject = popup;
    roundButton(card, "Close", ButtonColour::Pink, "icon_close").scale(0.6f).at(360, 340).onClick([popupObject] {
        click();
        closePopup(popupObject);
    });
    popup.hidden();
    return popup;
}
} // namespace

void buildMainMenuScene(Scene& scene) {
    addSharedObjects(scene);
    Ui ui(scene);
    Node canvas = ui.canvas("Canvas");
    canvas.add<GotoScene>();
    canvas.image("Background", sprite("bg_menu")).stretch().raycast(false);

    Node home = canvas.child("Home").stretch();
    Node logo = home.image("Logo", sprite("logo")).scale(0.8f).at(0, 560).raycast(false);
    auto* pulse = logo.add<PresetAnimation>();
    Clip& breathe = pulse->add({"Breathe", 3.0f, true, false, {}, {}});
    breathe.track("", TrackProperty::Scale).keys = {
        {0, {0.8f, 0.8f, 1}, Ease::InOutSine}, {1.5f, {0.83f, 0.83f, 1}, Ease::InOutSine}, {3.0f, {0.8f, 0.8f, 1}}};
    pulse->playOnStart = "Breathe";

    // The shop's mascot floats over the counter.
    Node mascot = home.image("Mascot", sprite("app_icon")).scale(1.25f).at(0, -30).raycast(false);
    auto* floatUp = mascot.add<PresetAnimation>();
    Clip& drift = floatUp->add({"Float", 2.6f, true, false, {}, {}});
    drift.track("", TrackProperty::LocalPosition).keys = {
        {0, mascot->localPosition(), Ease::InOutSine},
        {1.3f, mascot->localPosition() + Vec3{0, 22, 0}, Ease::InOutSine},
        {2.6f, mascot->localPosition()}};
    floatUp->playOnStart = "Float";
    body(home, "Tagline", "Make it. Decorate it. Sell it!").size(900, 80).anchors({0.5f, 0.5f}, {0.5f, 0.5f}).at(0, -250);

    Node play = wideButton(home, "Play", ButtonColour::Pink, "Play").at(0, -430);
    play.onClick([] {
        click();
        GotoScene::Instance->SceneName("CaseMaking");
    });
    Node hand = home.image("Hand", sprite("hand_hint")).pivot(66.0f / 200, 1 - 16.0f / 240).at(200, -480).rotation(15).raycast(false);
    auto* tap = hand.add<PresetAnimation>();
    Clip& press = tap->add({"Tap", 1.1f, true, false, {}, {}});
    press.track("", TrackProperty::LocalPosition).keys = {
        {0, hand->localPosition() + Vec3{18, -18, 0}, Ease::InOutQuad},
        {0.55f, hand->localPosition(), Ease::InOutQuad},
        {1.1f, hand->localPosition() + Vec3{18, -18, 0}}};
    tap->playOnStart = "Tap";

    Object* settingPopup = buildSettingPopup(canvas);
    roundButton(home, "Settings", ButtonColour::Cream, "icon_settings").scale(0.8f).at(-420, 830).onClick([settingPopup] {
        click();
        openPopup(settingPopup);
    });
    // A quick sound switch beside it; the settings popup has the full pair.
    Node quick = roundButton(home, "SoundSwitch", ButtonColour::Mint, "icon_sound_on").scale(0.8f).at(420, 830);
    auto* single = quick.add<SoundOnOff>();
    single->Sound = quick->child("Icon")->get<Image>();
    single->Button = {sprite("icon_sound_on"), sprite("icon_sound_off")};
    quick.onClick([single] { single->Sounds(); });
}

} // namespace pp
