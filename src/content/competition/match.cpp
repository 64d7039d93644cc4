/*
 * Gathers everything a contest needs around one Timer. The clock chip is built first and hands its
 * picture, flag and text to the timer, then the versus screen supplies its popup and case anchor,
 * and the indexed popups come last. Their buttons keep raw Timer and Popups pointers, so both
 * components must be added before those popups are built.
 */
#include "content/competition/match.h"

#include "competition/timer.h"
#include "content/competition/match_popups.h"
#include "content/competition/versus_popup.h"
#include "content/config.h"
#include "content/player_pictures.h"
#include "content/widgets.h"
#include "platform/asset_catalog.h"
#include "platform/button.h"
#include "shell/popups.h"
#include "shell/sounds.h"

namespace pp::match {

namespace {
const Vec2 centre{0.5f, 0.5f};

// The clock chip: the rival's picture with its flag, and the time left.
Object* clockChip(Node ui, Timer* timer) {
    const Vec2 at = config::match::clockAt;
    Node chip = ui.image("TimerObj", sprite("clock_chip")).at(at.x, at.y).raycast(false);
    timer->ProfilePic =
        chip.image("ProfilePic", sprite("avatar_0")).scale(0.5f).at(-108, 2).raycast(false).get<Image>();
    timer->Flag = chip.image("Flag", sprite("flag_0")).scale(0.42f).at(-72, -30).raycast(false).get<Image>();
    // The starting text is a literal that agrees with config::match, where Minute 3 and Second 0
    // read 03:00; a change there needs the same change here.
    timer->Time = numbers(chip, "Time", "03:00").size(170, 80).anchors(centre, centre).at(20, 2).get<Text>();
    // It sits in the top row, which keeps to the window's top.
    keepToEdge(chip, {0.5f, 1});
    return chip;
}
} // namespace

Timer* buildMatch(const MatchParts& parts, std::vector<Object*>& counters) {
    auto* timer = parts.root.child("Match").add<Timer>();
    timer->Minute = config::match::Minute;
    timer->Second = config::match::Second;
    timer->Rewarded_Time = config::match::Rewarded_Time;
    timer->ProfilePics = playerPictures();
    timer->Flags = playerFlags();
    timer->TimerObj = clockChip(parts.ui, timer);
    timer->GamePlay = parts.play;
    timer->Tools = parts.ui;
    timer->AllCases = parts.cases;

    VersusParts versus = buildVersusPopup(parts.overlay);
    timer->VS_Popup = versus.popup;
    timer->ReferenceCase = versus.referenceCase;

    auto* popups = parts.canvas.add<Popups>();
    popups->AllPopups = buildMatchPopups(parts.overlay, timer, popups, counters);

    // done is null by default in MatchParts and is dereferenced here, so the caller must set it to
    // an object that has a Button.
    parts.done->get<Button>()->onClick([timer] {
        playSfx(Sfx::Click);
        timer->Done();
    });
    return timer;
}

} // namespace pp::match
