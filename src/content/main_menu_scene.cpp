/*
 * Builds the main menu as six sibling panels on one canvas, followed by two popups, the wallet and
 * the toast. A single MenuScenes component is added first, and the buttons' handlers keep its
 * pointer to switch panels by index. Each panel builder also appends its coin counter to a shared
 * list, which goes to the wallet once the panels stand. Home leads to the mode choice, and that to
 * the customer or the bid panel. The customer panel leads on to the case shapes, where a tap
 * stores the shape and asks for the CaseMaking scene.
 */
#include "content/main_menu_scene.h"

#include <string>

#include "casemaking/case_selection.h"
#include "content/config.h"
#include "content/popup_animations.h"
#include "content/shared_objects.h"
#include "content/toast.h"
#include "content/wallet.h"
#include "content/widgets.h"
#include "economy/coin_anim.h"
#include "platform/asset_catalog.h"
#include "platform/preset_animation.h"
#include "shell/goto_scene.h"
#include "shell/main_menu.h"
#include "shell/menu_scenes.h"
#include "shell/settings.h"
#include "shell/sound_manager.h"
#include "shell/sound_on_off.h"

namespace pp {

namespace {
// The panels of the menu, by the index MenuScenes switches them with.
enum Panel { HomePanel = 0, ModePanel = 1, CasePanel = 2, RivalPanel = 3, CustomerPanel = 4, BidPanel = 5 };

// Both anchors meet at the parent's middle, so the node keeps the given size whatever the parent
// measures, and later offsets count from that centre.
Node centred(Node n, float w, float h) { return n.size(w, h).anchors({0.5f, 0.5f}, {0.5f, 0.5f}); }

// A looping clip on an object: a gentle bob up and down.
void bob(Node n, float height, float seconds) {
    auto* anim = n.add<PresetAnimation>();
    Clip& c = anim->add({.id = "Bob", .length = seconds, .loop = true});
    // The resting place is read now, so the node must be positioned before bob is called; the keys
    // would pull it back from a later move. With height 22 and 2.6 seconds it is 22 units up at
    // 1.3 s and home again at 2.6 s.
    Vec3 rest = n->localPosition();
    c.track("", TrackProperty::LocalPosition).keys = {
        {0, rest, Ease::InOutSine}, {seconds / 2, rest + Vec3{0, height, 0}, Ease::InOutSine}, {seconds, rest}};
    anim->playOnStart = "Bob";
}

// A control whose behaviour is still being built: it wears a "Soon" tag and, when tapped, says so.
void comingSoon(Node control, std::string note, Vec2 tagAt) {
    // The tag takes no touches itself, so a tap that lands on it still reaches the control
    // underneath.
    Node tag = control.image("Soon", sprite("soon_tag")).scale(0.8f).at(tagAt.x, tagAt.y).raycast(false);
    tag.text("Label", "Soon").at(0, 5).fontSize(config::type::caption).color(config::palette::white)
        .outline(3, config::palette::ink).get<Text>()->wrap = false;
    // The note is moved into the handler, which then owns the text after this function has
    // returned. The sound and the toast are looked up at the tap, and either is skipped if its
    // instance is absent.
    control.onClick([note = std::move(note)] {
        if (SoundManager::Instance) SoundManager::Instance->PlaySound(0);
        if (Toast::Instance) Toast::Instance->Show(note);
    });
}

// The top bar of every panel but home: a back button to panel back and the coin counter.
void topBar(Node panel, MenuScenes* menu, int back, std::vector<Object*>& counters) {
    // The handler copies the menu pointer and the index, so the menu component has to live as long
    // as the button does. Both hang from the same canvas.
    roundButton(panel, "Back", ButtonColour::Cream, "icon_back").scale(0.8f).at(-420, 830).onClick([menu, back] {
        menu->PlayBtnSound();
        menu->ChangeMenu(back);
    });
    // The counter is just noted here; the wallet receives the whole list after the last panel is
    // built.
    counters.push_back(coinCounter(panel, {330, 830}));
}

// A panel card with its title on the awning; returns the card.
Node card(Node panel, const char* title, float y = -20) {
    Node c = panel.image("Card", sprite("panel")).at(0, y).raycast(false);
    // The title centres on (450, 90) of the 900 x 1200 picture.
    centred(heading(c, "Title", title), 760, 110).at(0, 510);
    return c;
}

Node caption(Node parent, std::string name, std::string text, float w, float h, float y) {
    Node n = centred(body(parent, std::move(name), std::move(text)), w, h).at(0, y);
    return n;
}

// The settings popup: a shade over the menu and a card with the two switches.
Object* buildSettingPopup(Node canvas, MenuScenes* menu) {
    // The stretched root holds both the shade and the card, so hiding or showing this one object
    // covers the two together.
    Node popup = canvas.child("SettingPopup").stretch();
    popup.image("Shade").stretch().color(config::palette::ink).alpha(0.45f); // takes the touches behind
    Node body_ = popup.image("Body", sprite("popup")).at(0, 40);
    centred(heading(body_, "Title", "Settings"), 600, 100).at(0, 362);
    addPopupAnimations(body_, popup);

    auto* settings = popup.add<Settings>();
    // Off comes first and on second. The quick switch on the home panel lists its sprites the
    // other way round, so the two lists are not interchangeable.
    settings->OnOff = {sprite("switch_off"), sprite("switch_on")};
    struct Row {
        const char* name;
        const char* label;
        const char* icon;
        float y;
    };
    for (Row r : {Row{"Sound", "Sound effects", "icon_sound_on", 120}, Row{"Music", "Music", "icon_music_on", -80}}) {
        body_.image(std::string(r.name) + "Icon", sprite(r.icon)).at(-290, r.y).raycast(false);
        // The pivot is on the label's left edge, so x -200 is where the text starts. At 360 wide
        // it ends at 160, short of the switch centred at 250.
        centred(body(body_, std::string(r.name) + "Label", r.label), 360, 100).pivot(0, 0.5f).at(-200, r.y).align(TextAlign::Left);
        Node sw = pressable(body_, std::string(r.name) + "Button", "switch_on").at(250, r.y);
        // The name is wrapped in a std::string so that the texts are compared; two plain char
        // pointers would compare by address. The row decides which image and which handler the
        // Settings component gets.
        if (std::string(r.name) == "Sound") {
            settings->SoundButton = sw.get<Image>();
            sw.onClick([settings] { settings->Sound(); });
        } else {
            settings->MusicButton = sw.get<Image>();
            sw.onClick([settings] { settings->Music(); });
        }
    }
    centred(body(body_, "Note", "Your choices are kept for next time."), 640, 80).at(0, -260).fontSize(config::type::caption);
    roundButton(body_, "Close", ButtonColour::Pink, "icon_close").scale(0.6f).at(360, 340).onClick([menu] {
        menu->PlayBtnSound();
        menu->SettingsClose();
    });
    // The popup starts hidden, and the returned object becomes the menu's SettingPopup.
    popup.hidden();
    return popup;
}

// The first-run note: what the parlor is about, shown at every visit until a profile is set up.
Object* buildInfoPopup(Node canvas, MenuScenes* menu) {
    Node popup = canvas.child("InfoPopup").stretch();
    popup.image("Shade").stretch().color(config::palette::ink).alpha(0.45f);
    Node body_ = popup.image("Body", sprite("popup")).at(0, 40);
    centred(heading(body_, "Title", "Welcome!"), 600, 100).at(0, 362);
    addPopupAnimations(body_, popup);
    struct Step {
        const char* name;
        const char* picture;
        float scale;
        const char* text;
    };
    const Step steps[] = {{"Make", "case_0", 0.5f, "Make a pouch"},
                          {"Decorate", "icon_star", 0.85f, "Decorate it your way"},
                          {"Sell", "coin", 0.85f, "Sell it for coins"}};
    // The rows step down by 135 and land at 200, 65 and -70. A fourth would come to -205 and run
    // into the note at -210, so another step needs a new spacing.
    float y = 200;
    for (const Step& s : steps) {
        body_.image(std::string(s.name) + "Picture", sprite(s.picture)).scale(s.scale).at(-250, y).raycast(false);
        centred(body(body_, std::string(s.name) + "Text", s.text), 460, 90).pivot(0, 0.5f).at(-160, y).align(TextAlign::Left);
        y -= 135;
    }
    centred(body(body_, "Note", "You'll see this until you set up your profile."), 640, 60).at(0, -210)
        .fontSize(config::type::caption);
    Object* p = popup;
    // Both buttons below share this handler. It closes the popup directly, where the settings
    // popup goes through the menu, and it captures the object's pointer instead of the builder's
    // Node.
    auto close = [menu, p] {
        menu->PlayBtnSound();
        closePopup(p);
    };
    wideButton(body_, "Ok", ButtonColour::Mint, "Let's go!").scale(0.8f).at(0, -330).onClick(close);
    roundButton(body_, "Close", ButtonColour::Pink, "icon_close").scale(0.6f).at(360, 340).onClick(close);
    popup.hidden();
    return popup;
}

// Panel 0: the shop's front with the way in, the settings and the player's plate.
Node buildHome(Node canvas, MenuScenes* menu, std::vector<Object*>& counters) {
    Node home = canvas.child("Home").stretch();
    Node logo = home.image("Logo", sprite("logo")).scale(0.68f).at(0, 590).raycast(false);
    auto* pulse = logo.add<PresetAnimation>();
    Clip& breathe = pulse->add({.id = "Breathe", .length = 3.0f, .loop = true});
    // The clip sets the whole scale, so its first and last keys repeat the logo's own 0.68. Change
    // that scale and these keys together, or the logo jumps to the old size when the clip plays.
    breathe.track("", TrackProperty::Scale).keys = {
        {0, {0.68f, 0.68f, 1}, Ease::InOutSine}, {1.5f, {0.7f, 0.7f, 1}, Ease::InOutSine}, {3.0f, {0.68f, 0.68f, 1}}};
    pulse->playOnStart = "Breathe";

    roundButton(home, "Settings", ButtonColour::Cream, "icon_settings").scale(0.8f).at(-420, 830).onClick([menu] {
        menu->PlayBtnSound();
        menu->Settings();
    });
    counters.push_back(coinCounter(home, {0, 830}));
    // A quick sound switch; the settings popup has the full pair.
    Node quick = roundButton(home, "SoundSwitch", ButtonColour::Mint, "icon_sound_on").scale(0.8f).at(420, 830);
    auto* single = quick.add<SoundOnOff>();
    // This relies on roundButton giving its button a child called Icon that carries an Image; the
    // switch swaps the icon and leaves the button's face alone.
    single->Sound = quick->child("Icon")->get<Image>();
    // On comes first here, then off, the reverse of the order in the settings popup.
    single->Button = {sprite("icon_sound_on"), sprite("icon_sound_off")};
    quick.onClick([single] { single->Sounds(); });

    // The player's plate: picture, name and flag from the saved profile.
    Node plate = home.image("Profile", sprite("toast")).scale(0.72f).at(0, 250).raycast(false);
    // This component serves the plate, while panel switching belongs to MenuScenes. It is handed
    // the name, picture and flag widgets made just below, and a list of one sprite each for
    // pictures and flags.
    auto* display = plate.add<MainMenu>();
    Node pic = plate.image("DisplayPic", sprite("avatar_0")).at(-372, 0).raycast(false);
    Node name = numbers(plate, "Name", "User");
    centred(name, 520, 110).at(20, 4).fontSize(60);
    Node flag = plate.image("DisplayFlag", sprite("flag_0")).scale(1.2f).at(330, 0).raycast(false);
    display->Name = name.get<Text>();
    display->DisplayPic = pic.get<Image>();
    display->DisplayFlag = flag.get<Image>();
    display->ProfileImgs = {sprite("avatar_0")};
    display->Flag = {sprite("flag_0")};

    Node mascot = home.image("Mascot", sprite("app_icon")).at(0, -20).raycast(false);
    bob(mascot, 22, 2.6f);
    caption(home, "Tagline", "Make it. Decorate it. Sell it!", 900, 80, -200);

    wideButton(home, "Play", ButtonColour::Pink, "Play").at(0, -360).onClick([menu] {
        menu->PlayBtnSound();
        menu->ChangeMenu(ModePanel);
    });
    // The pivot is a point 66 from the left and 16 from the top of a 200 by 240 picture, about
    // (0.33, 0.93) counted from the bottom left. That point sits at (200, -410), and the 15 degree
    // turn goes round it.
    Node hand = home.image("Hand", sprite("hand_hint")).pivot(66.0f / 200, 1 - 16.0f / 240).at(200, -410).rotation(15).raycast(false);
    auto* tap = hand.add<PresetAnimation>();
    Clip& press = tap->add({.id = "Tap", .length = 1.1f, .loop = true});
    // The hand starts 18 right of and 18 below its place, reaches it at 0.55 s and is back out at
    // 1.1 s. The position is read here, so the hand has to be placed first.
    press.track("", TrackProperty::LocalPosition).keys = {
        {0, hand->localPosition() + Vec3{18, -18, 0}, Ease::InOutQuad},
        {0.55f, hand->localPosition(), Ease::InOutQuad},
        {1.1f, hand->localPosition() + Vec3{18, -18, 0}}};
    tap->playOnStart = "Tap";

    // The shelf of extras along the bottom; each says when it is still being built.
    struct Extra {
        const char* name;
        const char* icon;
        const char* label;
        ButtonColour colour;
        const char* note;
    };
    const Extra extras[] = {
        {"ProfileButton", "icon_profile", "Profile", ButtonColour::Cream, "Profiles are coming soon!"},
        {"DailyReward", "icon_gift", "Daily gift", ButtonColour::Mint, "Daily gifts are coming soon!"},
        {"RateUs", "icon_star", "Rate us", ButtonColour::Cream, "Rating the parlor is coming soon!"},
        {"MoreGames", "icon_more", "More", ButtonColour::Cream, "More games are coming soon!"},
        {"Privacy", "icon_privacy", "Privacy", ButtonColour::Cream, "The privacy page is coming soon!"}};
    // Five buttons 200 apart run from -400 to 400, centred on the panel. A sixth would land at
    // 600, so a longer list needs a new start and step.
    float x = -400;
    for (const Extra& e : extras) {
        Node b = roundButton(home, e.name, e.colour, e.icon).scale(0.72f).at(x, -640);
        comingSoon(b, e.note, {52, -86});
        centred(body(home, std::string(e.name) + "Label", e.label), 200, 60).at(x, -765).fontSize(config::type::caption);
        x += 200;
    }
    return home;
}

// Panel 1: the two ways to play.
Node buildModes(Node canvas, MenuScenes* menu, std::vector<Object*>& counters) {
    // Hidden from the start, like each panel after home, which leaves home as the one panel
    // showing when the scene is built.
    Node panel = canvas.child("ModeSelection").stretch().hidden();
    topBar(panel, menu, HomePanel, counters);
    Node c = card(panel, "Choose a mode");
    struct Mode {
        const char* name;
        const char* picture;
        const char* label;
        const char* line;
        float x;
        int next;
    };
    // Each mode carries the index of the panel it opens: Shop goes to the customer counter,
    // Contest to the bids.
    for (Mode m : {Mode{"SimpleMode", "mode_shop", "Shop", "Serve customers", -200, CustomerPanel},
                   Mode{"MultiMode", "mode_contest", "Contest", "Beat a rival", 200, BidPanel}}) {
        Node b = pressable(c, m.name, m.picture).scale(0.82f).at(m.x, 40);
        b.text("Label", m.label).at(0, -220).size(360, 90).anchors({0.5f, 0.5f}, {0.5f, 0.5f}).fontSize(config::type::button)
            .color(config::palette::ink);
        centred(body(c, std::string(m.name) + "Line", m.line), 360, 70).at(m.x, -250).fontSize(config::type::caption);
        // The handler takes a copy of the index alone, because m is gone after its pass of the
        // loop.
        int next = m.next;
        b.onClick([menu, next] {
            menu->PlayBtnSound();
            menu->ChangeMenu(next);
        });
    }
    caption(c, "Hint", "Tap a card to step in.", 760, 80, -420);
    return panel;
}

// Panel 2: one button per case shape; a tap picks it and goes on to the making line.
Node buildCaseChoice(Node canvas, MenuScenes* menu, std::vector<Object*>& counters) {
    Node panel = canvas.child("CaseSelection").stretch().hidden();
    // The component sits on the panel itself, and the six handlers below share its pointer.
    auto* selection = panel.add<CaseSelection>();
    topBar(panel, menu, ModePanel, counters);
    Node c = card(panel, "Pick a shape");
    for (int i = 0; i < 6; ++i) {
        // The remainder gives the column and the quotient the row, three to a row. Shape 4 is
        // column 1, row 1, so it lands at (0, -130) with its label at -280.
        float x = -260.0f + 260.0f * static_cast<float>(i % 3), y = 230.0f - 360.0f * static_cast<float>(i / 3);
        std::string name = "Case" + std::to_string(i);
        // The index ties together the sprite name, the label and the value passed to CaseSelect,
        // so the sprites case_0 to case_5 and six entries in caseNames have to agree in order.
        Node b = pressable(c, name, "case_" + std::to_string(i)).at(x, y);
        centred(body(c, name + "Label", config::caseNames[i]), 240, 70).at(x, y - 150);
        b.onClick([menu, selection, i] {
            menu->PlayBtnSound();
            // The shape is chosen before the scene is asked for, so the choice is already made
            // when the change begins. Without a GotoScene instance the tap still picks the shape.
            selection->CaseSelect(i);
            if (GotoScene::Instance) GotoScene::Instance->SceneName("CaseMaking");
        });
    }
    caption(c, "Hint", "Tap a shape to start making it.", 760, 80, -440);
    return panel;
}

// Panel 3: the player against a rival; the draw itself is still being built.
Node buildRival(Node canvas, MenuScenes* menu, std::vector<Object*>& counters) {
    Node panel = canvas.child("Spin").stretch().hidden();
    // Back leads to the bids and not to the modes, since the Rivals button on the bid panel is the
    // way in.
    topBar(panel, menu, BidPanel, counters);
    Node c = card(panel, "Your rival");
    // An empty node of fixed size groups the player's widgets; the rival's group mirrors it at x
    // 220. Its MainMenu component is separate from the one on the home plate and has its own
    // widgets to fill.
    Node player = c.child("Player").size(320, 420).at(-220, 120);
    auto* display = player.add<MainMenu>();
    Node pic = player.image("PlayerImg", sprite("avatar_0")).scale(1.3f).at(0, 60).raycast(false);
    Node flag = player.image("PlayerFlag", sprite("flag_0")).at(0, -90).raycast(false);
    Node name = centred(numbers(player, "PlayerName", "User"), 320, 80).at(0, -180);
    display->Name = name.get<Text>();
    display->DisplayPic = pic.get<Image>();
    display->DisplayFlag = flag.get<Image>();
    display->ProfileImgs = {sprite("avatar_0")};
    display->Flag = {sprite("flag_0")};

    Node vs = c.image("VS", sprite("vs_badge")).at(0, 170).raycast(false);
    bob(vs, 12, 1.8f);

    Node rival = c.child("Rival").size(320, 420).at(220, 120);
    rival.image("Pic", sprite("avatar_mystery")).scale(1.3f).at(0, 60).raycast(false);
    centred(numbers(rival, "Name", "? ? ?"), 320, 80).at(0, -180);
    Node soon = rival.image("Soon", sprite("soon_tag")).at(0, -90).raycast(false);
    soon.text("Label", "Soon").at(0, 5).fontSize(config::type::caption).color(config::palette::white)
        .outline(3, config::palette::ink);

    caption(c, "Note", "Rivals are on their way to the parlor. Soon one is drawn here before every contest.", 720, 200, -260);
    return panel;
}

// Panel 4: the shop counter where customers will order.
Node buildCustomer(Node canvas, MenuScenes* menu, std::vector<Object*>& counters) {
    Node panel = canvas.child("CustomerScene").stretch().hidden();
    topBar(panel, menu, ModePanel, counters);
    Node c = card(panel, "Your shop");
    Node who = c.image("Customer", sprite("customer_silhouette")).scale(0.78f).at(-130, 130).raycast(false);
    bob(who, 10, 2.4f);
    // The bubble's 0.36 scale applies to its children too. The 400 by 300 text box comes out at
    // 144 by 108 and the font size of 220 at about 79, hence the large numbers below.
    Node bubble = c.image("Order", sprite("popup")).scale(0.36f).at(200, 300).raycast(false);
    centred(numbers(bubble, "Question", "?"), 400, 300).at(0, -20).fontSize(220).color(config::palette::lilacPop);
    Node soon = c.image("Soon", sprite("soon_tag")).at(200, 170).raycast(false);
    soon.text("Label", "Soon").at(0, 5).fontSize(config::type::caption).color(config::palette::white)
        .outline(3, config::palette::ink);
    caption(c, "Note", "Customers with orders arrive soon. Until then, make a pouch just the way you like!", 740, 180, -250);
    // This is the menu's way to the case shapes. That panel's own back button goes to the mode
    // choice, not to this counter.
    wideButton(c, "MakePouch", ButtonColour::Pink, "Make a pouch").scale(0.9f).at(0, -440).onClick([menu] {
        menu->PlayBtnSound();
        menu->ChangeMenu(CasePanel);
    });
    return panel;
}

// Panel 5: the stake of a contest; bidding is still being built.
Node buildBid(Node canvas, MenuScenes* menu, std::vector<Object*>& counters) {
    Node panel = canvas.child("BidsItem").stretch().hidden();
    topBar(panel, menu, ModePanel, counters);
    Node c = card(panel, "Place a bid");
    Node chip = c.image("Chip", sprite("bid_chip")).scale(1.4f).at(0, 200).raycast(false);
    // The large chip shows the first configured amount, so bidAmounts must hold at least one
    // entry.
    centred(numbers(chip, "amount_text", std::to_string(config::bidAmounts[0])), 160, 90).at(0, 8).fontSize(64);
    // With four amounts the chips land at -270, -90, 90 and 270, evenly about the middle. Another
    // count would need a different start or step. The chips ignore touches and just show the
    // amounts.
    float x = -270;
    for (int amount : config::bidAmounts) {
        Node small = c.image("Bid" + std::to_string(amount), sprite("bid_chip")).scale(0.5f).at(x, -60).raycast(false);
        centred(numbers(small, "Amount", std::to_string(amount)), 130, 80).at(0, 8).fontSize(44);
        x += 180;
    }
    caption(c, "Note", "Contests open soon: stake coins, beat a rival and win twice your bid.", 740, 160, -210);
    Node play = wideButton(c, "Play", ButtonColour::Pink, "Play").scale(0.66f).at(-195, -420);
    comingSoon(play, "Contests are coming soon!", {200, 70});
    wideButton(c, "Rivals", ButtonColour::Cream, "Rivals").scale(0.66f).at(195, -420).onClick([menu] {
        menu->PlayBtnSound();
        menu->ChangeMenu(RivalPanel);
    });
    return panel;
}
} // namespace

void buildMainMenuScene(Scene& scene) {
    Node canvas = openScene(scene);
    canvas.image("Background", sprite("bg_menu")).stretch().raycast(false);

    // The menu component comes before the panels because their builders capture its pointer in the
    // button handlers.
    auto* menu = canvas.add<MenuScenes>();
    // The panel builders fill this list. A braced list is evaluated left to right, so panels are
    // created and counters appended in the order written, which must match the Panel values, since
    // ChangeMenu is called with them.
    std::vector<Object*> counters;
    // Panels first, so the popups, the flying coins and the notes draw over them.
    menu->AllMainMenu = {buildHome(canvas, menu, counters),     buildModes(canvas, menu, counters),
                         buildCaseChoice(canvas, menu, counters), buildRival(canvas, menu, counters),
                         buildCustomer(canvas, menu, counters), buildBid(canvas, menu, counters)};
    menu->SettingPopup = buildSettingPopup(canvas, menu);
    menu->InfoPopup = buildInfoPopup(canvas, menu);
    // The wallet has to come after the panel builders, when the list holds the counters of all six
    // panels.
    addWallet(canvas, counters);
    addToast(canvas);
}

} // namespace pp
