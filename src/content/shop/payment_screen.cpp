#include "content/shop/payment_screen.h"

#include "casemaking/my_drag_script.h"
#include "content/casemaking/line_art.h"
#include "content/config.h"
#include "content/shop/customer_character.h"
#include "content/shop/shop_parts.h"
#include "content/wallet.h"
#include "content/widgets.h"
#include "content/workshop/towel.h"
#include "platform/animator.h"
#include "platform/asset_catalog.h"
#include "platform/collider.h"
#include "platform/particle_emitter.h"
#include "platform/preset_animation.h"
#include "shop/payment.h"

#include <string>

namespace pp::shop {

namespace {
namespace cfg = config::shop;
const Vec2 centre{0.5f, 0.5f};

constexpr float standX = -220, standY = 120; // the customer behind the counter, as in the shop
constexpr float drawerY = -420;              // the drawer's middle, open or shut
constexpr float drawerScale = 1.2f;          // wide enough to cover the counter's panels
constexpr float coinRowY = -175;             // the coins lie along the counter's rail
constexpr float coinScale = 0.78f;
// The coins' drag box in world units: the canvas above the banner strip.
constexpr Rect coinBox{-4.9f, -7.3f, 9.8f, 15.5f};
// How many coins each slot's picture stack holds, and how far apart they lie.
constexpr float stackStep = 16;

// The coin of a value: a picture with its value written on, a trigger and the drag handler.
Object* coin(Node parent, const std::string& value, float x, Canvas* canvas) {
    Node c = parent.child(value).size(128, 128).at(x, coinRowY).scale(coinScale).hidden();
    c.image("Face", sprite("shop_coin_" + value)).raycast(true);
    numbers(c, "Value", value)
        .size(110, 70)
        .anchors(centre, centre)
        .at(0, 6)
        .fontSize(value == "100" ? 40 : 46)
        .color(config::palette::white)
        .outline(config::type::buttonOutline, config::palette::ink);
    workshop::dragInBox(c, canvas, coinBox);
    auto* drag = c.get<MyDragScript>();
    drag->Position = MyDragScript::OnUpPosition::StartPosition;
    drag->MovetoStart = MyDragScript::Movement::Smooth;
    auto* box = c.add<BoxCollider>();
    box->size = {90, 90};
    box->isTrigger = true;
    return c;
}

// A slot of the open drawer: a trigger over its well and a stack of coin pictures filling up.
void slot(Node drawer, const std::string& value, float x, int pictures) {
    Node s = drawer.child(value).size(200, 210).at(x, 45);
    auto* box = s.add<BoxCollider>();
    box->size = {200, 210};
    box->isTrigger = true;
    auto* pay = s.add<Payment>();
    for (int i = 0; i < pictures; ++i)
        s.image("Coin", sprite("shop_coin_flat_" + value)).at(0, -70 + stackStep * i).raycast(false).hidden();
    ParticleSettings burst = making::sparkleBurst();
    pay->Particels = making::particles(s, burst, "line_particle_sparkle");
}

// The tray the pouch is handed over on. The screen puts the made pouch on it at twice its size,
// so the tray is drawn at trayScale and its picture scaled back up: a 400 px case lies on it at
// about 260 px. It comes in from the left ("Enter"); its Animator, switched on at the hand-over,
// carries the pouch up to the customer.
constexpr float trayScale = 0.33f;
Node tray(Node screen, CustomerOrder* order) {
    const Vec3 rest{-120, -40, 0};
    Node t = screen.child("PhoneButton").size(520, 320).at(rest.x, rest.y).scale(trayScale);
    Node picture = t.image("Tray", sprite("shop_tray")).scale(1 / trayScale).at(0, -10 / trayScale);
    auto* button = t.add<Button>();
    button->targetGraphic = picture.get<Image>();
    button->onClick([order] { order->pouch_click(); });
    Clip& enter = making::anim(t)->add({.id = "Enter", .length = 0.7f});
    enter.track("", TrackProperty::LocalPosition).keys = {{0, rest - Vec3{700, 0, 0}, Ease::OutBack},
                                                          {0.7f, rest}};
    auto* give = t.add<Animator>();
    Clip lift{.id = "Give", .length = 0.6f};
    lift.track("", TrackProperty::LocalPosition).keys = {{0, rest, Ease::InOutQuad},
                                                         {0.6f, {standX + 40, standY + 60, 0}}};
    lift.track("", TrackProperty::Scale).keys = {{0, {trayScale, trayScale, 1}, Ease::InQuad},
                                                 {0.6f, {trayScale * 0.4f, trayScale * 0.4f, 1}}};
    give->addState("Give", std::move(lift));
    give->setEnabled(false);
    return t;
}
} // namespace

CustomerOrder* buildPaymentScreen(Node parent, const PaymentWiring& w) {
    Node screen = parent.child("CustomerScene").stretch().hidden();
    auto* order = screen.add<CustomerOrder>();
    order->Menu = w.menu;
    order->GamePlay = w.gamePlay;
    order->UI = w.ui;
    order->Case = w.cases;
    background(screen, "bg_shop");

    // The customer who ordered, walking away to the right at the end ("Move").
    Node move = screen.child("CharacterMove").size(360, 560).at(standX, standY).scale(cfg::customerScale);
    for (int k = 0; k < 4; ++k)
        order->Customer.push_back(customerCharacter(move, k));
    Clip& away = making::anim(move)->add({.id = "Move", .length = cfg::walkAwaySeconds});
    away.track("", TrackProperty::LocalPosition).keys = {{0, {standX, standY, 0}, Ease::InSine},
                                                         {cfg::walkAwaySeconds, {standX + 1300, standY, 0}}};
    away.atEnd([order] { order->NextCustomer(); });
    order->CharacterMove = move;
    screen.image("Counter", sprite("shop_counter")).at(0, cfg::counterTop - 280 + 20).raycast(false);

    // The screen's own coin counter, where the payment and the tip fly.
    if (w.counters) w.counters->push_back(coinCounter(screen, {330, 830}));

    // The register shows the counted sum.
    Node reg = screen.image("Register", sprite("shop_register")).at(290, 20).raycast(false);
    order->Price =
        numbers(reg, "Price", "0").size(360, 100).anchors(centre, centre).at(0, 55).fontSize(72).get<Text>();

    // The drawer, shut and open; the slots live under the open one, so they take no coin while it
    // is shut. Its button is the drawer's front, in both states.
    Node shut = screen.image("Drawer_Close", sprite("shop_drawer_closed"))
                    .at(0, drawerY)
                    .scale(drawerScale)
                    .raycast(false);
    Node open = screen.image("Drawer_Open", sprite("shop_drawer_open"))
                    .at(0, drawerY)
                    .scale(drawerScale)
                    .raycast(false)
                    .hidden();
    slot(open, "10", -230, 5);
    slot(open, "50", 0, 1);
    slot(open, "100", 230, 4);
    order->Drawer_Close = shut;
    order->Drawer_Open = open;
    Node front = screen.button("Drawer_Btn")
                     .size(720 * drawerScale, 130 * drawerScale)
                     .at(0, drawerY - 130 * drawerScale)
                     .alpha(0);
    front.onClick([order] { order->Drawer(); });
    order->Drawer_Btn = front;

    // The pouch on its tray, and the tip that takes its place once paid.
    order->PhoneButton = tray(screen, order);
    Node tip = screen.button("Tip", sprite("shop_tip")).at(-120, -40).hidden();
    tip.onClick([order] { order->TipCoin(); });
    pulse(tip, 1.0f);
    order->Tip = tip;

    // The coins along the rail, laid-out ones first: 10s, the 50, the 100s.
    Node coins = screen.child("Coins").stretch();
    float x = -450;
    for (int i = 0; i < 5; ++i, x += 92)
        order->Coin_10.push_back(coin(coins, "10", x, w.canvas));
    order->Coin_50.push_back(coin(coins, "50", x, w.canvas));
    x += 92;
    for (int i = 0; i < 4; ++i, x += 92)
        order->Coin_100.push_back(coin(coins, "100", x, w.canvas));

    // Hints: the tray, the drawer's front, and the first coin once the drawer is open.
    Node hints = making::hintLayer(screen);
    order->pouchIndicator = making::hint(hints, "pouchIndicator", 0, -120);
    order->Drawer_Indicator = making::hint(hints, "Drawer_Indicator", 140, drawerY - 100 * drawerScale);
    order->CoiHand = making::hint(hints, "CoiHand", -450, coinRowY - 20);
    return order;
}

} // namespace pp::shop
