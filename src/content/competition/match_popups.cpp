/*
 * Builds the four popups of a contest and returns them in the slots Popups expects. Time up and
 * nothing made yet send their buttons to the Timer, while the win and lose popups share one
 * template and send theirs to Popups. That template also hands its texts and pictures to the
 * WinPopup or LosePopup component it adds. The handlers only store the pointers, so Popups may
 * still have an empty list while this runs.
 */
#include "content/competition/match_popups.h"

#include "competition/lose_popup.h"
#include "competition/timer.h"
#include "competition/win_popup.h"
#include "content/casemaking/line_art.h"
#include "content/config.h"
#include "content/wallet.h"
#include "content/widgets.h"
#include "content/workshop/workshop_art.h"
#include "platform/asset_catalog.h"
#include "platform/preset_animation.h"
#include "shell/popups.h"
#include "shell/sounds.h"

#include <string>
#include <type_traits>

namespace pp::match {

namespace {
const Vec2 centre{0.5f, 0.5f};

void title(Node body_, const char* text) {
    heading(body_, "Title", text).size(600, 100).anchors(centre, centre).at(0, 362);
}

// The parameter is body_ so that the widget function body() stays callable inside. Shorter texts
// pass their own height, such as 80 for the lose popup's single sentence.
Node line(Node body_, const char* text, float y, float h = 160) {
    return body(body_, "Text", text).size(640, h).anchors(centre, centre).at(0, y);
}

Object* timeUp(Node overlay, Timer* timer) {
    auto [popup, card] = popupWidget(overlay, "TimeUp");
    title(card, "Time's up!");
    Node clock = card.image("Clock", sprite("time_up_clock")).at(0, 170).raycast(false);
    Clip& ring = clock.add<PresetAnimation>()->add({.id = "Ring", .length = 1.2f, .loop = true});
    // The swing shrinks from 8 to 6 and ends at 0.4 s. The equal keys at 0.4 s and 1.2 s then hold
    // the clock still, so it rings for a third of each loop.
    ring.track("", TrackProperty::Rotation).keys = {
        {0, {0, 0, 0}},     {0.08f, {-8, 0, 0}}, {0.16f, {8, 0, 0}}, {0.24f, {-6, 0, 0}},
        {0.32f, {6, 0, 0}}, {0.4f, {0, 0, 0}},   {1.2f, {0, 0, 0}}};
    clock.get<PresetAnimation>()->playOnStart = "Ring";
    // The 30 seconds here and on the button below are plain text, while the timer gets its seconds
    // from config::match::Rewarded_Time, so all three must change together.
    line(card, "Hand in your pouch as it is, or watch a video for 30 more seconds.", -10, 130);
    wideButton(card, "HandIn", ButtonColour::Pink, "Hand in").scale(0.72f).at(0, -160).onClick([timer] {
        playSfx(Sfx::Click);
        timer->Submit();
    });
    Node more = wideButton(card, "ExtraTime", ButtonColour::Mint, "+30 s").scale(0.72f).at(0, -310);
    more.image("Video", sprite("video_badge")).scale(0.8f).at(-190, 8).raycast(false);
    more.onClick([timer] { timer->RewardedTime(); });
    return popup;
}

Object* nothingMade(Node overlay, Timer* timer) {
    auto [popup, card] = popupWidget(overlay, "NothingMade");
    title(card, "Not yet!");
    card.image("Empty", sprite("empty_pouch")).at(0, 150).raycast(false);
    line(card, "Your pouch is still plain. Use a station first: paint, glitter, patterns...", -40);
    wideButton(card, "Ok", ButtonColour::Pink, "OK").scale(0.72f).at(0, -270).onClick([timer] {
        timer->Without_WorkingOk();
    });
    return popup;
}

// The two stake chips over their boxes, the pot between them and the two ways on.
template <class Pot>
Pot* result(Node overlay, const char* name, const char* heading_, Popups* popups,
            std::vector<Object*>& counters) {
    auto [popup, card] = popupWidget(overlay, name);
    title(card, heading_);
    auto* pot = popup.template add<Pot>();
    Node potPicture = card.image("Pot", sprite("coin_pot")).at(0, 150).raycast(false);
    pot->CenterObj = potPicture;
    // The pot pops from 0.7 past full size to 1.15 at 0.35 s and settles at 1, the scale it keeps
    // afterwards. Unlike the ringing clock, the clip is not set to play on start here.
    Clip& show = potPicture.add<PresetAnimation>()->add({.id = "Center", .length = 0.5f});
    show.track("", TrackProperty::Scale).keys = {
        {0, {0.7f, 0.7f, 1}, Ease::OutBack}, {0.35f, {1.15f, 1.15f, 1}, Ease::InOutSine}, {0.5f, {1, 1, 1}}};
    pot->Center = numbers(potPicture, "Center", "0")
                      .size(220, 80)
                      .anchors(centre, centre)
                      .at(0, -40)
                      .fontSize(60)
                      .template get<Text>();
    const char* sides[] = {"You", "Rival"};
    // Pass 0 builds the player's box at x -230 and fills pot->Left; pass 1 builds the rival's at
    // 230 and fills pot->Right. The side chosen for the picture and for the component's field must
    // stay the same.
    for (int i = 0; i < 2; ++i) {
        const float x = i == 0 ? -230 : 230;
        Node box =
            card.image(i == 0 ? "LeftBox" : "RightBox", sprite("stake_chip")).at(x, 140).raycast(false);
        numbers(box, "Who", sides[i]).size(200, 60).anchors(centre, centre).at(0, 80).fontSize(36);
        Text* amount = numbers(box, i == 0 ? "Left" : "Right", "0")
                           .size(180, 70)
                           .anchors(centre, centre)
                           .at(0, -6)
                           .template get<Text>();
        (i == 0 ? pot->Left : pot->Right) = amount;
    }
    // With if constexpr the branch not taken is never instantiated, so Particles and StartCoins
    // are required of WinPopup but not of LosePopup. It also means that counters grows by one
    // entry, from the win popup.
    if constexpr (std::is_same_v<Pot, WinPopup>) {
        Node burst = potPicture.child("Burst").at(0, 40);
        pot->Particles = making::particles(burst, workshop::confetti(), "ws_confetti_1");
        pot->StartCoins = potPicture;
        // The prize flies from the pot into this counter.
        counters.push_back(coinCounter(card, {0, -20}));
    } else {
        line(card, "Your rival takes the pot this time.", -20, 80);
    }
    wideButton(card, "PlayAgain", ButtonColour::Pink, "Play again")
        .scale(0.72f)
        .at(0, -150)
        .onClick([popups] {
            playSfx(Sfx::Click);
            popups->PlayAgain();
        });
    wideButton(card, "MainMenu", ButtonColour::Cream, "Main menu").scale(0.72f).at(0, -300).onClick([popups] {
        playSfx(Sfx::Click);
        popups->MainMenu();
    });
    return pot;
}
} // namespace

std::vector<Object*> buildMatchPopups(Node overlay, Timer* timer, Popups* popups,
                                      std::vector<Object*>& counters) {
    Object* up = timeUp(overlay, timer);
    Object* empty = nothingMade(overlay, timer);
    auto* win = result<WinPopup>(overlay, "WinPopup", "You won!", popups, counters);
    auto* lose = result<LosePopup>(overlay, "LosePopup", "So close!", popups, counters);
    // The null holds slot 1 open; without it the last three popups would move down to 1, 2 and 3
    // and be opened by the wrong index.
    return {up, nullptr, empty, &win->object(), &lose->object()};
}

} // namespace pp::match
