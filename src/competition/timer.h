#pragma once
// The match clock of a contest workshop ("MultiMode"): the drawn rival's picture and flag beside
// a mm:ss countdown from Minute and Second (Second may pass 59; it carries into the minutes).
// The clock counts game seconds and holds while the "Break time" overlay takes the screen, so a
// pause point costs the player nothing (a full-screen ad pauses game time anyway).
//
// Popups of the scene (Popups): 0 time up, 2 nothing made. When the count reaches 00:00 before a
// hand-in, popup 0 offers to hand in the work as it is (Submit) or to watch a video for
// Rewarded_Time more seconds (RewardedTime). Done is the scene's one hand-in: with no station
// used it opens popup 2 and the work goes on; otherwise the workshop takes the work (the frame
// closes, Done locks), the clock chip goes and the case moves onto the versus popup.
//
// The match starts clean: the first frame clears GameManager's Count and Done, so a workshop left
// earlier cannot hand its stations or its hand-in to this match.
#include "ads/reward_receiver.h"
#include "platform/class_ref.h"
#include "platform/component.h"
#include "platform/image.h"
#include "platform/text.h"
#include "platform/weak_list.h"

#include <string_view>
#include <vector>

namespace pp {

class GameManager;

class Timer : public Component, public RewardReceiver {
public:
    static inline ClassRef<Timer> Instance;

    Image* ProfilePic = nullptr;     // the rival's picture, by saved "RandomPic"
    Image* Flag = nullptr;           // the rival's flag, by saved "RandomFlag"
    std::vector<Sprite> ProfilePics; // by picture index
    std::vector<Sprite> Flags;       // by flag index
    Text* Time = nullptr;            // the countdown, mm:ss
    Object* VS_Popup = nullptr;      // shown at an accepted hand-in
    Object* TimerObj = nullptr;      // the clock chip, hidden at an accepted hand-in
    int Minute = 0, Second = 0;      // the match time
    int Rewarded_Time = 0;           // seconds a watched video adds after time up
    Object* GamePlay = nullptr;      // the play area, hidden at an accepted hand-in
    Object* Tools = nullptr;         // the bars, hidden at an accepted hand-in
    WeakList<Object> AllCases;       // the decorated case of each shape
    Object* ReferenceCase = nullptr; // its place on the versus popup, at scale 1
    bool Time_Out = false;           // the work was handed in from the time-up popup

    // Shows minute:second and counts down one second a second; at 00:00, unless the work was
    // handed in, popup 0 opens. A countdown already running ends. 0 s or less is time up at once.
    void TimerStart(int minute, int second);
    // The hand-in; returns whether the work was taken (a station used, not handed in before).
    bool Done();
    // Time-up popup: hand in the work as it is.
    void Submit();
    // Time-up popup: a video for extra time (a note when none is ready).
    void RewardedTime();
    // The video's payout: time up becomes Rewarded_Time more seconds. Only while time is up.
    void reward();
    // Nothing-made popup's OK: after a time-up hand-in the case is made again ("CaseMaking");
    // otherwise the popup closes and the work goes on.
    void Without_WorkingOk();
    void OnReward(std::string_view rewardId) override;

    // Seconds left on the clock; whether time is up and waiting on the player.
    int secondsLeft() const { return left_; }
    bool timeUp() const { return phase_ == Phase::TimeUp; }

protected:
    void awake() override { setInstance(Instance, this); }
    void start() override;

private:
    void keepInAlbum(GameManager& game);
    enum class Phase { Working, TimeUp, HandedIn, TimedOut };
    Routine countdown();
    void show();
    bool held() const;
    int left_ = 0;
    Phase phase_ = Phase::Working;
};

} // namespace pp
