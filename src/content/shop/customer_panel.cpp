#include "content/shop/customer_panel.h"

#include "content/casemaking/line_art.h"
#include "content/config.h"
#include "content/menu/panel_parts.h"
#include "content/order_pictures.h"
#include "content/player_pictures.h"
#include "content/shop/customer_character.h"
#include "content/shop/shop_parts.h"
#include "content/widgets.h"
#include "platform/asset_catalog.h"
#include "platform/preset_animation.h"
#include "shop/customer_scene.h"

#include <string>

namespace pp::shop {

namespace {
namespace cfg = config::shop;
const Vec2 centre{0.5f, 0.5f};

constexpr float standX = -210, standY = 120; // where the customer stands behind the counter
constexpr float cardScale = 0.5f;            // the order card
const char* const customerLines[] = {"Hello! I'd love a pouch made just for me.",
                                     "Here is my order. Can you make it?",
                                     "Wonderful! I'll wait right here."};
const char* const playerLines[] = {"Welcome to Pouch Parlor! What would you like?",
                                   "Let me check your order...", "Perfect, I'll start right away!"};

// The walk in from the left and the walk out to the right, each calling the panel at its end.
void walks(Node move, CustomerScene* panel) {
    PresetAnimation* a = making::anim(move);
    const Vec3 stand{standX, standY, 0};
    Clip& in = a->add({.id = "Move", .length = cfg::walkInSeconds});
    in.track("", TrackProperty::LocalPosition).keys = {{0, stand - Vec3{cfg::offstage, 0, 0}, Ease::OutSine},
                                                       {cfg::walkInSeconds, stand}};
    in.atEnd([panel] { panel->WalkFalse(); });
    Clip& out = a->add({.id = "MoveOut", .length = cfg::walkOutSeconds});
    out.track("", TrackProperty::LocalPosition).keys = {
        {0, stand, Ease::InSine}, {cfg::walkOutSeconds, stand + Vec3{cfg::offstage, 0, 0}}};
    out.atEnd([panel] { panel->NextCustomer(); });
}

// A counter prop that waits off the counter, slides in ("In") as the player leaves to make, and
// back off ("Out") when that order is called off.
Node prop(Node parent, const char* name, const char* picture, float x, float y, float from) {
    Node p = parent.image(name, sprite(picture)).at(x + from, y).raycast(false);
    PresetAnimation* a = making::anim(p);
    Clip& in = a->add({.id = "In", .length = 0.6f});
    in.track("", TrackProperty::LocalPosition).keys = {{0, {x + from, y, 0}, Ease::OutBack},
                                                       {0.6f, {x, y, 0}}};
    Clip& out = a->add({.id = "Out", .length = 0.4f});
    out.track("", TrackProperty::LocalPosition).keys = {{0, {x, y, 0}, Ease::InSine},
                                                        {0.4f, {x + from, y, 0}}};
    return p;
}
} // namespace

Node buildCustomerPanel(Node canvas, MenuScenes* menu, std::vector<Object*>& counters) {
    Node panel = canvas.child("CustomerScene").stretch().hidden();
    background(panel, "bg_shop");
    auto* scene = panel.add<CustomerScene>();

    // The customer walks behind the counter, whose front hides the legs.
    Node move = panel.child("CharacterMove")
                    .size(360, 560)
                    .at(standX - cfg::offstage, standY)
                    .scale(cfg::customerScale);
    for (int k = 0; k < 4; ++k)
        scene->Characters.push_back(customerCharacter(move, k));
    scene->CharacterMove = move;
    walks(move, scene);
    panel.image("Counter", sprite("shop_counter")).at(0, cfg::counterTop - 280 + 20).raycast(false);
    scene->Machine = prop(panel, "Machine", "shop_machine", 250, cfg::counterTop + 150, cfg::propsSlide);
    scene->Phone = prop(panel, "Phone", "shop_phone", -330, cfg::counterTop + 150, -cfg::propsSlide);

    // The player behind the counter: the profile picture on the counter's right panel.
    Node player = panel.child("Player").size(160, 160).at(300, cfg::counterTop - 230);
    for (const Sprite& s : playerPictures())
        scene->avatarIcon.push_back(player.image("Avatar", s).raycast(false).hidden());

    // The speech boxes: the customer's above the counter, the player's low at the right.
    Node says = speechBox(panel, "customerDialogue", "shop_speech_customer", 0.85f, {150, 640});
    for (int i = 0; i < 3; ++i)
        scene->iWantThis.push_back(speechLine(says, "IWantThis", customerLines[i]));
    voice(says, false);
    Node answers = speechBox(panel, "userDialogue", "shop_speech_player", 0.8f, {170, 0});
    for (int i = 0; i < 3; ++i)
        scene->letMeCheck.push_back(speechLine(answers, "LetMeCheck", playerLines[i]));
    voice(answers, true);
    scene->customerDialogue = says;
    scene->userDialogue = answers;

    // The order card grows from nothing ("Order") beside the customer.
    Node card = orderCard(panel).at(300, 300).scale(0).hidden();
    Clip& grow = making::anim(card)->add({.id = "Order", .length = 0.5f});
    grow.track("", TrackProperty::Scale).keys = {{0, {0, 0, 0}, Ease::OutBack},
                                                 {0.5f, {cardScale, cardScale, 1}}};
    scene->Order = card;

    // OK and Skip once the order is told; then the prompt that leaves for the making.
    Node choose = panel.child("pouchObjects").stretch().hidden();
    scene->pouchObjects = choose;
    wideButton(choose, "OK", ButtonColour::Pink, "OK").scale(0.7f).at(-200, -620).onClick([menu, scene] {
        menu->PlayBtnSound();
        scene->allDoneMoveOnGame();
    });
    wideButton(choose, "Skip", ButtonColour::Cream, "Skip").scale(0.7f).at(200, -620).onClick([menu, scene] {
        menu->PlayBtnSound();
        scene->SkipBtn();
    });
    Node prompt = panel.child("TapToStart").stretch().hidden();
    Node start = wideButton(prompt, "RewardBtn", ButtonColour::Pink, "Tap to start").at(0, -620);
    start.onClick([menu, scene] {
        menu->PlayBtnSound();
        scene->RewardedBtn();
    });
    pulse(start, 1.0f);
    scene->TapToStart = prompt;
    scene->RewardBtn = start;

    main_menu::topBar(panel, menu, main_menu::ModePanel, counters);
    return panel;
}

} // namespace pp::shop
