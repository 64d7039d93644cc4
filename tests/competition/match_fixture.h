#pragma once
// A contest workshop as the match clock sees it, with plain pictures: GameManager, the scene's
// popups (0 time up with its two buttons, 2 nothing made with OK), the clock and its chip, a play
// area and bars, one case and the versus popup with its spot. "Boot" starts the ad controller and
// the break before interstitials (the local network, filling at once, a video paying after 1 s);
// "CaseMaking" is where a time-out with nothing made goes.
#include "competition/timer.h"
#include "content/ads_object.h"
#include "content/widgets.h"
#include "platform/button.h"
#include "platform/headless/harness.h"
#include "platform/local_ad_network.h"
#include "platform/ui_builder.h"
#include "shell/game_manager.h"
#include "shell/popups.h"
#include "support/class_refs.h"

#include <gtest/gtest.h>
#include <string>

namespace pp::test {

inline Sprite plain(const char* name) {
    return Sprite{textureId(name), {0, 0, 1, 1}, {100, 100}};
}

struct Match {
    FreshClassRefs refs; // first: cleared before the harness builds anything
    int minute = 1, second = 30;
    Harness h{[this](SceneManager& s) {
        s.registerScene("Boot", [](Scene& scene) {
            scene.create("GameManager")->add<GameManager>();
            buildAdsObject(scene)->setShown(true);
        });
        s.registerScene("MultiMode", [this](Scene& scene) { build(scene); });
        s.registerScene("CaseMaking", [](Scene& scene) { scene.create("GameManager")->add<GameManager>(); });
    }};
    Timer* timer = nullptr;
    int handInPresses = 0;

    void build(Scene& scene) {
        scene.create("GameManager")->add<GameManager>();
        Node canvas = Ui(scene).canvas("Canvas");
        auto* popups = canvas.add<Popups>();
        auto [up, upBody] = popupWidget(canvas, "TimeUp");
        upBody.button("HandIn").size(200, 100).at(0, -100).onClick([this] {
            ++handInPresses;
            timer->Submit();
        });
        upBody.button("ExtraTime").size(200, 100).at(0, -250).onClick([this] { timer->RewardedTime(); });
        auto [empty, emptyBody] = popupWidget(canvas, "NothingMade");
        emptyBody.button("Ok").size(200, 100).onClick([this] { timer->Without_WorkingOk(); });
        popups->AllPopups = {up, nullptr, empty};
        addToast(canvas);

        timer = canvas.child("Match").add<Timer>();
        timer->Minute = minute;
        timer->Second = second;
        timer->Rewarded_Time = 30;
        Node chip = canvas.child("TimerObj");
        timer->Time = chip.text("Time", "").get<Text>();
        timer->TimerObj = chip;
        timer->ProfilePics = {plain("pic_0"), plain("pic_1")};
        timer->Flags = {plain("flag_0"), plain("flag_1")};
        timer->ProfilePic = chip.image("ProfilePic").raycast(false).get<Image>();
        timer->Flag = chip.image("Flag").raycast(false).get<Image>();
        timer->GamePlay = canvas.child("GamePlay");
        timer->Tools = canvas.child("UI");
        timer->AllCases = {Ui(scene).wrap(timer->GamePlay).child("Case0")};
        Node vs = canvas.child("VS_Popup").hidden();
        timer->VS_Popup = vs;
        timer->ReferenceCase = vs.child("ReferenceCase");
    }

    // The ads started (and a video ready), then the match.
    void withAds() {
        auto& local = dynamic_cast<LocalAdNetwork&>(h.engine().ads());
        local.fillDelay = 0.1;
        local.rewardedSeconds = 1;
        h.load("Boot");
        h.seconds(0.3);
    }
    void open() {
        h.load("MultiMode");
        h.frames(1);
    }
    std::string time() { return timer->Time->text; }
    bool shown(const char* popup) { return h.find(popup)->shownSelf(); }
    LocalAdNetwork& ads() { return dynamic_cast<LocalAdNetwork&>(h.engine().ads()); }
    // Taps the video's close control, once the video has paid if paid is asked.
    void closeVideo(bool paid) {
        for (int i = 0; i < 600 && paid && !ads().rewardPaid(); ++i)
            h.frames(1);
        Object* close = nullptr;
        for (int i = 0; i < 600 && !(close = ads().shownCloseControl()); ++i)
            h.frames(1);
        ASSERT_TRUE(close) << "the video's close control";
        ASSERT_TRUE(h.tap(close->path())) << h.lastError();
        for (int i = 0; i < 60 && ads().fullScreenUp(); ++i)
            h.frames(1);
    }
};

} // namespace pp::test
