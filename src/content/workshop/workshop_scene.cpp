/*
 * Assembles the whole workshop under one canvas, for the shop or the contest. The parts are built
 * first, because the tools and station pages take the cases, the play area and the bar as
 * arguments; afterwards the finished objects are handed to the left menu, the bottom bar and
 * Level2Load, which refer to each other. The contest flag then decides who gets the Done button
 * and where the wallet lives. The wallet and the pass over all buttons come last, as they depend
 * on what was built before them.
 */
#include "content/workshop/workshop_scene.h"

#include "content/casemaking/line_art.h"
#include "content/competition/match.h"
#include "content/config.h"
#include "content/shared_objects.h"
#include "content/shop/payment_screen.h"
#include "content/wallet.h"
#include "content/widgets.h"
#include "content/workshop/air_gun.h"
#include "content/workshop/bottom_bar.h"
#include "content/workshop/case_objects.h"
#include "content/workshop/cleaner.h"
#include "content/workshop/decoration_page.h"
#include "content/workshop/fabric_station.h"
#include "content/workshop/finale.h"
#include "content/workshop/glitter_page.h"
#include "content/workshop/gradient_station.h"
#include "content/workshop/left_menu.h"
#include "content/workshop/paint_station.h"
#include "content/workshop/patterns_page.h"
#include "content/workshop/top_bar.h"
#include "content/workshop/towel.h"
#include "content/workshop/workshop_popups.h"
#include "workshop/level2_load.h"

#include <stdexcept>
#include <string>
#include <string_view>

namespace pp {

namespace {
namespace ws = config::workshop;

// The case area: where the chosen case lies, and its little presentation pop ("Done").
Node caseArea(Node play) {
    const float s = ws::caseScale;
    Node area = play.child("Case")
                    .size(ws::casePicture, ws::casePicture)
                    .at(ws::caseCentre.x, ws::caseCentre.y)
                    .scale(s);
    // Scale keys are absolute and replace the area's own scale, so each is a multiple of s and the
    // clip starts and ends at s. With a caseScale of 0.5 the case swells to 0.56, dips to 0.485
    // and settles at 0.5. Keys written around 1 would leave the case at the wrong size after the
    // pop.
    Clip& pop = making::anim(area)->add({.id = "Done", .length = 0.7f});
    pop.track("", TrackProperty::Scale).keys = {{0, {s, s, 1}, Ease::OutQuad},
                                                {0.25f, {s * 1.12f, s * 1.12f, 1}, Ease::InOutSine},
                                                {0.45f, {s * 0.97f, s * 0.97f, 1}, Ease::OutBack},
                                                {0.7f, {s, s, 1}}};
    pop.track("", TrackProperty::Rotation).keys = {{0, {0, 0, 0}, Ease::InOutSine},
                                                   {0.25f, {-4, 0, 0}, Ease::InOutSine},
                                                   {0.5f, {2, 0, 0}},
                                                   {0.7f, {0, 0, 0}}};
    return area;
}

// A station's bar page, by the station's name.
Object* stationPage(Node pages, std::string_view station, const workshop::CaseParts& cases, Node play,
                    Canvas* canvas, Object* bar) {
    // The names compared here must match the entries of ws::stations letter for letter. The
    // fabric, gradient and decoration pages also take the bar's object.
    if (station == "Fabric") return &workshop::buildFabricStation(pages, play, cases, bar, canvas)->object();
    if (station == "Paint") return &workshop::buildPaintStation(pages, play, cases, canvas)->object();
    if (station == "Gradient")
        return &workshop::buildGradientStation(pages, play, cases, bar, canvas)->object();
    if (station == "Glitter") return &workshop::buildGlitterPage(pages, play, canvas)->object();
    if (station == "Patterns") return &workshop::buildPatternsPage(pages, cases)->object();
    if (workshop::isDecorationStation(station))
        return &workshop::buildDecorationPage(pages, station, play, cases, canvas, bar)->object();
    // A station added to ws::stations without a builder stops the scene here, instead of leaving a
    // gap in the bar's pages.
    throw std::invalid_argument("no page is built for the station " + std::string(station));
}
} // namespace

void buildWorkshopScene(Scene& scene, bool contest) {
    Node canvas = openScene(scene);
    Canvas* surface = canvas.get<Canvas>();
    Node root = canvas.child("Workshop").stretch();
    auto* load = root.add<Level2Load>();
    background(root, "ws_bg");

    // Drawing order: the menu and the bars under the play area, so a tool in the hand and the
    // photo lie over everything.
    LeftMenuLevel2* left = workshop::buildLeftMenu(root);
    Node ui = root.child("UI").stretch();
    Object* bottomBack = workshop::buildBottomBack(ui);
    workshop::BottomBarParts bar = workshop::buildBottomBar(ui);
    workshop::TopBarParts top = workshop::buildTopBar(ui, load);
    Node play = root.child("GamePlay").stretch();
    Node area = caseArea(play);
    // The cleaner, the towel, the air gun and several station pages all work on these same cases,
    // so they must exist before any of those.
    workshop::CaseParts cases = workshop::buildCases(area);
    Level2Cleaner* cleaner = workshop::buildCleaner(play, cases, surface);
    Level2Towel* towel = workshop::buildTowel(play, cases, &bar.bar->object(), surface);
    AirGunLevel2* airGun = workshop::buildAirGun(play, cases, surface);
    left->WinParticles = workshop::buildConfetti(play);
    left->Capture = workshop::buildCapture(play);

    // The bar's pages by left-menu button: 1 the towels, 3 and up the stations (0 and 2 have none).
    TowelMenu* towels = workshop::buildTowelPage(bar.pages, towel->object().child("TowelDefault"));
    // A page's index is its button's number, so the empty places are kept as null. The loop
    // appends after these three: the first name in ws::stations gets index 3, the second 4.
    // Reordering the stations therefore moves their pages to other buttons.
    bar.bar->BottomMenu = {nullptr, &towels->object(), nullptr};
    for (const char* station : ws::stations)
        bar.bar->BottomMenu.push_back(
            stationPage(bar.pages, station, cases, play, surface, &bar.bar->object()));
    bar.bar->LeftMenu = &left->object();

    Node overlay = root.canvas("Overlay", ws::overlayLayer);
    load->Cases = cases.cases;
    // The order is fixed by the buttons inside the cards, which close the settings as number 0 and
    // the leave question as number 1.
    load->Popup = {workshop::buildSettingsPopup(overlay, load), workshop::buildLeavePopup(overlay, load)};
    load->levelFailed = workshop::buildFailedNote(overlay);
    load->Fade = fadeCover(root, ws::fadeLayer, ws::fadeSeconds);

    left->Cases = cases.cases;
    // The list carries no names, only places: 0 the cleaner, 1 the towel, 2 the air gun.
    left->Tools = {&cleaner->object(), &towel->object(), &airGun->object()};
    left->BottomMenu = &bar.bar->object();
    left->Back = top.back;
    left->Case = area;
    left->BottomBack = bottomBack;
    left->CoinBar = top.coinBar;
    left->Settings = top.settings;
    Object* done = left->DoneButton;
    // Starts with the top bar's counter. The list is also passed to the match or the payment
    // screen, so addWallet may read it only after the branch below.
    std::vector<Object*> counters{top.counter};
    if (contest) {
        match::buildMatch({canvas, root, overlay, play, ui, done, cases.cases}, counters);
    } else {
        left->CustomerScene =
            &shop::buildPaymentScreen(root, {&left->object(), play, ui, cases.cases, surface, &counters})
                 ->object();
        // Only the shop binds Done to DoneClick. In the contest the button goes to buildMatch
        // instead, and binding it here as well would run both on one tap.
        done->get<Button>()->onClick([left] { left->DoneClick(); });
    }
    // Both: the contest's notes, and an album that cannot keep the pouch says so at Done.
    addToast(canvas);
    // A contest's prize flies over its popups, which lie on the overlay.
    addWallet(contest ? overlay : canvas, counters);
    // The workshop dims its buttons with their pictures' tints alone: no Button dims itself.
    std::vector<Button*> buttons;
    // Must stay after the last builder call: a button made later would keep its own disabledColor
    // and be dimmed twice.
    scene.findAllOfType(buttons, true);
    for (Button* b : buttons)
        b->disabledColor = Color::white();
}

} // namespace pp
