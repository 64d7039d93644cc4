// The match clock: mm:ss from the configured time down to 00:00 one second a second, the time-up
// popup at 00:00 unless the work was handed in, the nothing-made rule, extra time by a video, and
// a match that starts clean.
#include "ads/interstitial_manager.h"
#include "match_fixture.h"
#include "platform/prefs.h"
#include "shell/saved_keys.h"
#include "shell/toast.h"
#include "shell/video_offer.h"

#include <gtest/gtest.h>

namespace pp {
namespace {

using test::Match;

TEST(Timer, CountsDownOneSecondASecondAndOpensTimeUpAtZero) {
    Match m;
    m.open();
    EXPECT_EQ(m.time(), "01:30");
    // The waits add up to 1, 31, 89 and 90 s, which leave 89, 59, 1 and 0 s on the clock.
    m.h.seconds(1);
    EXPECT_EQ(m.time(), "01:29");
    m.h.seconds(30);
    EXPECT_EQ(m.time(), "00:59") << "the seconds run on from 59 at each minute";
    m.h.seconds(58);
    EXPECT_EQ(m.time(), "00:01");
    EXPECT_FALSE(m.shown("TimeUp"));
    m.h.seconds(1);
    EXPECT_EQ(m.time(), "00:00") << "90 s in all";
    EXPECT_TRUE(m.shown("TimeUp"));
    EXPECT_TRUE(m.timer->timeUp());
}

TEST(Timer, TheStartingTimeCarriesSecondsIntoMinutesAndNothingLeftIsTimeUpAtOnce) {
    struct Case {
        int minute, second;
        const char* shows;
        bool upAtOnce;
    };
    // 75 s are carried over into 01:15. A negative minute or second shows 00:00 instead of a
    // negative time, and the time is up at once.
    for (Case c : {Case{0, 75, "01:15", false}, Case{2, 0, "02:00", false}, Case{0, 0, "00:00", true},
                   Case{-1, 0, "00:00", true}, Case{0, -30, "00:00", true}}) {
        SCOPED_TRACE(std::to_string(c.minute) + ":" + std::to_string(c.second));
        Match m;
        // Both values must be set before open, because the builder copies them into the clock
        // while the scene loads.
        m.minute = c.minute;
        m.second = c.second;
        m.open();
        EXPECT_EQ(m.time(), c.shows);
        EXPECT_EQ(m.shown("TimeUp"), c.upAtOnce);
    }
    Match m;
    m.minute = 2;
    m.second = 0;
    m.open();
    m.h.seconds(1);
    EXPECT_EQ(m.time(), "01:59");
    m.h.seconds(119);
    EXPECT_TRUE(m.shown("TimeUp")) << "2:00 lasts 120 s";
}

TEST(Timer, AHandInBeforeTheEndTakesTheWorkAndNoTimeUpFollows) {
    Match m;
    m.open();
    // Leaves 5 s on the clock, so the 10 s wait at the end runs well past the moment when time
    // would have been up.
    m.h.seconds(85);
    // At least one station has to be made, since Done refuses a hand-in while Count is 0.
    GameManager::Instance->Count = 2;
    EXPECT_TRUE(m.timer->Done());
    EXPECT_TRUE(GameManager::Instance->Done);
    EXPECT_FALSE(m.h.find("TimerObj")->shownSelf());
    EXPECT_FALSE(m.h.find("GamePlay")->shownSelf());
    EXPECT_FALSE(m.h.find("UI")->shownSelf());
    EXPECT_TRUE(m.shown("VS_Popup"));
    // The case was built under GamePlay, which is hidden by now. It has to move into the versus
    // popup to be seen there, and the move must leave its scale at 1.
    Object* made = m.h.find("Case0");
    EXPECT_EQ(made->parent(), m.h.find("ReferenceCase"));
    EXPECT_EQ(made->localScale().x, 1);
    EXPECT_FALSE(m.timer->Done()) << "handed in once";
    m.h.seconds(10);
    EXPECT_FALSE(m.shown("TimeUp"));
}

TEST(Timer, NothingMadeIsRefusedAndTheClockRunsOn) {
    Match m;
    m.open();
    m.h.seconds(10);
    EXPECT_FALSE(m.timer->Done());
    m.h.seconds(0.4);
    EXPECT_TRUE(m.shown("NothingMade"));
    EXPECT_FALSE(GameManager::Instance->Done);
    ASSERT_TRUE(m.h.tap("Canvas/NothingMade/Body/Ok")) << m.h.lastError();
    m.h.seconds(0.6);
    EXPECT_FALSE(m.shown("NothingMade"));
    // 10, 0.4 and 0.6 s have gone by, 11 in all, and 90 less 11 is 79 s. The clock did not stop
    // for the popup.
    EXPECT_EQ(m.time(), "01:19");
    EXPECT_EQ(m.h.scenes().activeName(), "MultiMode");
}

TEST(Timer, TimeUpWithNothingMadeHandsInThenMakesTheCaseAgainWithTheSameStake) {
    Match m;
    m.minute = 0;
    m.second = 5;
    m.open();
    // Stake and rival are stored so that the end of the test can tell whether making the case
    // again has kept them.
    SavedKeys::bid_Amount.write(m.h.engine().prefs(), 250);
    SavedKeys::RandomName.write(m.h.engine().prefs(), "Kyomi");
    GameManager::Instance->MultiMode = true;
    m.h.seconds(5.5);
    ASSERT_TRUE(m.shown("TimeUp"));
    ASSERT_TRUE(m.h.tap("Canvas/TimeUp/Body/HandIn"));
    m.h.frames(1);
    EXPECT_TRUE(m.shown("NothingMade")) << "over the closing time-up popup";
    EXPECT_FALSE(m.timer->timeUp());
    m.h.seconds(0.5);
    EXPECT_FALSE(m.shown("TimeUp"));
    ASSERT_TRUE(m.h.tap("Canvas/NothingMade/Body/Ok"));
    // Time had run out, so Ok goes to another scene here. In the test before, with time left, the
    // same button just closed the popup.
    m.h.frames(2);
    EXPECT_EQ(m.h.scenes().activeName(), "CaseMaking");
    EXPECT_EQ(SavedKeys::bid_Amount.read(m.h.engine().prefs()), 250);
    EXPECT_EQ(SavedKeys::RandomName.read(m.h.engine().prefs()), "Kyomi");
    // The new scene creates a GameManager too, and the contest flag must survive that.
    EXPECT_TRUE(GameManager::Instance->MultiMode);
}

TEST(Timer, AClosingTimeUpPopupTakesNoSecondPress) {
    Match m;
    m.minute = 0;
    m.second = 2;
    m.open();
    // With one station made the hand-in is accepted and opens the versus popup instead of the
    // nothing-made one.
    GameManager::Instance->Count = 1;
    m.h.seconds(2.5);
    ASSERT_TRUE(m.h.tap("Canvas/TimeUp/Body/HandIn"));
    EXPECT_TRUE(m.shown("VS_Popup"));
    EXPECT_TRUE(m.timer->Time_Out);
    m.h.frames(1);
    // The card shrinks away for 0.2 s; a press on it meanwhile does nothing.
    ASSERT_TRUE(m.h.tap("Canvas/TimeUp/Body/HandIn"));
    // The second tap still reports success, so its result proves nothing. The button's handler
    // counts the presses, and a count of 1 shows that the second did not get through.
    EXPECT_EQ(m.handInPresses, 1);
    EXPECT_EQ(m.time(), "00:00");
}

TEST(Timer, AWatchedVideoAddsThirtySecondsOnceAndAnUnfinishedOneChangesNothing) {
    Match m;
    // Comes before open because it loads Boot, where the ad controller is started; the match is
    // loaded after it.
    m.withAds();
    m.minute = 0;
    m.second = 3;
    m.open();
    m.h.seconds(3.5);
    ASSERT_TRUE(m.timer->timeUp());

    // Closed early: the popup stays and the clock stays at 00:00.
    ASSERT_TRUE(m.h.tap("Canvas/TimeUp/Body/ExtraTime"));
    m.h.frames(2);
    ASSERT_TRUE(m.ads().fullScreenUp());
    // A failed ASSERT inside closeVideo would return from that helper alone. The wrapper makes it
    // end this test as well.
    ASSERT_NO_FATAL_FAILURE(m.closeVideo(false));
    m.h.seconds(0.5);
    EXPECT_TRUE(m.shown("TimeUp"));
    EXPECT_TRUE(m.timer->timeUp());
    EXPECT_EQ(m.time(), "00:00");

    // Watched to the end: 00:30, down to the popup again in 30 s.
    m.h.seconds(1); // the next video loads
    ASSERT_TRUE(m.h.tap("Canvas/TimeUp/Body/ExtraTime"));
    m.h.frames(2);
    ASSERT_NO_FATAL_FAILURE(m.closeVideo(true));
    EXPECT_EQ(m.time(), "00:30");
    EXPECT_FALSE(m.timer->timeUp());
    m.h.seconds(0.5);
    EXPECT_FALSE(m.shown("TimeUp"));
    m.h.seconds(10);
    EXPECT_EQ(m.time(), "00:20");
    m.timer->reward(); // a second payout: not time up, nothing changes
    m.timer->OnReward("reward");
    EXPECT_EQ(m.time(), "00:20");
    // With the 10.5 s before it, this makes 29.9 s of the added 30, so the popup must still be
    // closed. The next 0.6 s passes the end.
    m.h.seconds(19.4);
    EXPECT_FALSE(m.shown("TimeUp"));
    m.h.seconds(0.6);
    EXPECT_TRUE(m.shown("TimeUp"));
}

TEST(Timer, WithNoVideoReadyTheExtraTimeButtonSaysSoAndTimeStaysUp) {
    Match m;
    // Set before withAds, since the first videos are asked for while Boot runs.
    m.ads().loads = LocalAdNetwork::Loads::NoFill;
    m.withAds();
    m.minute = 0;
    m.second = 1;
    m.open();
    m.h.seconds(1.5);
    ASSERT_TRUE(m.timer->timeUp());
    ASSERT_TRUE(m.h.tap("Canvas/TimeUp/Body/ExtraTime"));
    m.h.frames(2);
    EXPECT_FALSE(m.ads().fullScreenUp());
    ASSERT_TRUE(Toast::Instance);
    EXPECT_EQ(Toast::Instance->Message->text, noVideoNote);
    EXPECT_TRUE(m.shown("TimeUp"));
    EXPECT_TRUE(m.timer->timeUp());
}

TEST(Timer, AMatchStartsWithNoStationsAndNoHandInCarriedOver) {
    Match m;
    // Loads the scene without open, which would also run a frame. The leftovers have to be in
    // place before the first frame, where the match clears them.
    m.h.load("MultiMode");
    GameManager::Instance->Count = 5;
    GameManager::Instance->Done = true;
    m.h.frames(1);
    EXPECT_EQ(GameManager::Instance->Count, 0) << "no sure win from a workshop left earlier";
    EXPECT_FALSE(GameManager::Instance->Done) << "the time limit holds";
    EXPECT_FALSE(m.timer->Done());
}

// A damaged store's rival: the first picture and flag, the keys left as they are.
TEST(Timer, ARivalOutOfRangeShowsTheFirstPictureAndFlag) {
    Match m;
    SavedKeys::RandomPic.write(m.h.engine().prefs(), 99);
    // There are two pictures and two flags, so 99 is out of range while 1 is valid. The flag must
    // keep its own index even though the picture falls back to the first.
    SavedKeys::RandomFlag.write(m.h.engine().prefs(), 1);
    m.open();
    EXPECT_EQ(m.timer->ProfilePic->sprite, m.timer->ProfilePics[0]);
    EXPECT_EQ(m.timer->Flag->sprite, m.timer->Flags[1]);
    // The fallback changes what is shown, not what is stored.
    EXPECT_EQ(SavedKeys::RandomPic.read(m.h.engine().prefs()), 99);
}

TEST(Timer, TheClockHoldsWhileTheBreakBeforeAnInterstitialTakesTheScreen) {
    Match m;
    m.withAds();
    m.open();
    m.h.seconds(10);
    EXPECT_EQ(m.time(), "01:20");
    ASSERT_TRUE(interstitialManager::instance);
    interstitialManager::instance->showInterstitial_Pause(false);
    m.h.seconds(2.5);
    EXPECT_EQ(m.time(), "01:20") << "the break lasts 3 s";
    // Waits for the ad frame by frame with a limit, so an ad that does not come fails the check
    // below instead of hanging the test.
    for (int i = 0; i < 600 && !m.ads().fullScreenUp(); ++i)
        m.h.frames(1);
    ASSERT_TRUE(m.ads().fullScreenUp());
    m.h.seconds(2);
    EXPECT_EQ(m.time(), "01:20") << "the ad pauses game time";
    ASSERT_NO_FATAL_FAILURE(m.closeVideo(false));
    // The clock picks up where it was held: 1 s after the ad closes, just one second has gone from
    // 01:20.
    m.h.seconds(1);
    EXPECT_EQ(m.time(), "01:19");
}

} // namespace
} // namespace pp
