#include "content/menu/home_panel.h"

#include "content/config.h"
#include "content/menu/panel_parts.h"
#include "content/player_pictures.h"
#include "content/wallet.h"
#include "content/widgets.h"
#include "platform/asset_catalog.h"
#include "platform/button.h"
#include "platform/preset_animation.h"
#include "shell/links.h"
#include "shell/main_menu.h"
#include "shell/profile_popup.h"
#include "shell/rotate.h"
#include "shell/sound_on_off.h"
#include "shell/sounds.h"

#include <functional>
#include <string>

namespace pp::main_menu {

namespace {
// The profile popup is built after the panels (it draws over them), so buttons reach it by its
// class-wide reference.
void openProfile() {
    playSfx(Sfx::Click);
    if (ProfilePopup::Instance) ProfilePopup::Instance->Open();
}
} // namespace

Node buildHome(Node canvas, MenuScenes* menu, std::vector<Object*>& counters) {
    Node home = canvas.child("Home").stretch();
    Node logo = home.image("Logo", sprite("logo")).scale(0.68f).at(0, 590).raycast(false);
    auto* pulse = logo.add<PresetAnimation>();
    Clip& breathe = pulse->add({.id = "Breathe", .length = 3.0f, .loop = true});
    breathe.track("", TrackProperty::Scale).keys = {{0, {0.68f, 0.68f, 1}, Ease::InOutSine},
                                                    {1.5f, {0.7f, 0.7f, 1}, Ease::InOutSine},
                                                    {3.0f, {0.68f, 0.68f, 1}}};
    pulse->playOnStart = "Breathe";
    // A gem by the logo spins like a coin.
    Node gem = home.image("Gem", sprite("diamond_1")).scale(0.8f).at(335, 480).raycast(false);
    gem.add<Rotate>();

    Node gear = roundButton(home, "Settings", ButtonColour::Cream, "icon_settings").scale(0.8f).at(-420, 830);
    gear.onClick([menu] {
        menu->PlayBtnSound();
        menu->Settings();
    });
    keepToEdge(gear, {0, 1});
    counters.push_back(coinCounter(home, {0, 830}));
    keepToEdge(counters.back(), {0.5f, 1});
    // A quick sound switch; the settings popup has the full pair.
    Node quick =
        roundButton(home, "SoundSwitch", ButtonColour::Mint, "icon_sound_on").scale(0.8f).at(420, 830);
    keepToEdge(quick, {1, 1});
    auto* single = quick.add<SoundOnOff>();
    single->Sound = quick->child("Icon")->get<Image>();
    single->Button = {sprite("icon_sound_on"), sprite("icon_sound_off")};
    quick.onClick([single] { single->Sounds(); });

    // The player's plate: picture, name and flag from the saved profile; a tap opens the profile.
    // Between the logo and the shelf, clear of the shelf's goods.
    Node plate = home.image("Profile", sprite("toast")).scale(0.72f).at(0, 392);
    plate.add<Button>()->pressedColor = config::palette::pressedTint;
    plate.onClick(openProfile);
    auto* display = plate.add<MainMenu>();
    Node pic = plate.image("DisplayPic", sprite("avatar_0")).at(-372, 0).raycast(false);
    Node name = numbers(plate, "Name", "User");
    centred(name, 520, 110).at(20, 4).fontSize(60);
    Node flag = plate.image("DisplayFlag", sprite("flag_0")).scale(1.2f).at(330, 0).raycast(false);
    display->Name = name.get<Text>();
    display->DisplayPic = pic.get<Image>();
    display->DisplayFlag = flag.get<Image>();
    display->ProfileImgs = playerPictures();
    display->Flag = playerFlags();

    Node mascot = home.image("Mascot", sprite("app_icon")).at(0, -20).raycast(false);
    bob(mascot, 22, 2.6f);
    caption(home, "Tagline", "Make it. Decorate it. Sell it!", 900, 80, -200);

    wideButton(home, "Play", ButtonColour::Pink, "Play").at(0, -360).onClick([menu] {
        menu->PlayBtnSound();
        menu->ChangeMenu(ModePanel);
    });
    // The album of the pouches made so far, left of Play.
    Node album = roundButton(home, "MyPouches", ButtonColour::Mint, "icon_album").scale(0.72f).at(-410, -345);
    album.onClick([menu] {
        menu->PlayBtnSound();
        menu->ChangeMenu(AlbumPanel);
    });
    centred(body(home, "MyPouchesLabel", "My pouches"), 200, 60)
        .at(-410, -452)
        .fontSize(config::type::caption);
    // The hand comes from the right, level with Play, so it lies over none of the shelf's buttons
    // below; its tap draws back along the finger.
    Node hand = home.image("Hand", sprite("hand_hint"))
                    .pivot(66.0f / 200, 1 - 16.0f / 240)
                    .at(250, -365)
                    .rotation(75)
                    .raycast(false);
    auto* tap = hand.add<PresetAnimation>();
    Clip& press = tap->add({.id = "Tap", .length = 1.1f, .loop = true});
    const Vec3 back{24, 4, 0};
    press.track("", TrackProperty::LocalPosition).keys = {{0, hand->localPosition() + back, Ease::InOutQuad},
                                                          {0.55f, hand->localPosition(), Ease::InOutQuad},
                                                          {1.1f, hand->localPosition() + back}};
    tap->playOnStart = "Tap";

    // The shelf of extras along the bottom: the profile, the pages outside the game, and what is
    // still being built, which says so.
    auto* links = home.add<Links>();
    links->StoreDetailsAddress = config::storeDetailsAddress;
    links->DeveloperPage = config::developerPage;
    links->PrivacyPolicyPage = config::privacyPolicyPage;
    links->PrivacyPolicyFile = assetsDir() / config::privacyPolicyFile;
    struct Extra {
        const char* name;
        const char* icon;
        const char* label;
        ButtonColour colour;
        std::function<void()> press; // none: wired by its own builder, or still being built
        const char* note = nullptr;  // still being built: what its note says
    };
    const Extra extras[] = {
        {"ProfileButton", "icon_profile", "Profile", ButtonColour::Cream, openProfile},
        {"DailyReward", "icon_gift", "Daily gift", ButtonColour::Mint, {}}, // buildDailyGift
        {"RateUs", "icon_star", "Rate us", ButtonColour::Cream, [links] { links->RateUs(); }},
        {"MoreGames", "icon_more", "More", ButtonColour::Cream, [links] { links->MoreGames(); }},
        {"Privacy", "icon_privacy", "Privacy", ButtonColour::Cream, [links] { links->PrivacyPolicy(); }}};
    float x = -400;
    for (const Extra& e : extras) {
        Node b = roundButton(home, e.name, e.colour, e.icon).scale(0.72f).at(x, -640);
        if (e.press)
            b.onClick(e.press);
        else if (e.note)
            comingSoon(b, e.note, {52, -86});
        centred(body(home, std::string(e.name) + "Label", e.label), 200, 60)
            .at(x, -765)
            .fontSize(config::type::caption);
        x += 200;
    }
    return home;
}

} // namespace pp::main_menu
