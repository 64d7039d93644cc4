/*
 * Plays out the contest each time the panel is enabled: it fills in both sides, settles the scores
 * at once, then reveals them over time. Three routines run side by side, one per score bar and one
 * for the verdict, and only their waits keep them in order. The player's score comes from
 * GameManager's Count, which is cleared once the result popup has been requested.
 */
#include "competition/competetion_scene.h"

#include "platform/particle_emitter.h"
#include "platform/prefs.h"
#include "platform/random.h"
#include "shell/game_manager.h"
#include "shell/main_menu.h"
#include "shell/popups.h"
#include "shell/profle.h"
#include "shell/saved_keys.h"
#include "shell/sounds.h"

#include <algorithm>
#include <string>
#include <utility>

namespace pp {

namespace {
constexpr int winPopup = 3, losePopup = 4;
constexpr int shownCases = 5;

void play(ParticleEmitter* effect) {
    if (effect) effect->play();
}
} // namespace

void CompetetionScene::onEnable() {
    if (Name) Name->text = Profle::CleanName(SavedKeys::ProfileName.read(prefs()));
    showSavedPicture(PlayerFlag, AllFlags, SavedKeys::Flag, prefs());
    showSavedPicture(PlayerPic, AllPics, SavedKeys::Picture, prefs());
    if (Player_Name) Player_Name->text = SavedKeys::RandomName.read(prefs());
    showSavedPicture(Flag, AllFlags, SavedKeys::RandomFlag, prefs());
    showSavedPicture(Pic, AllPics, SavedKeys::RandomPic, prefs());
    const int shown = random().range(0, std::min<int>(shownCases, static_cast<int>(OppositeCase.size())));
    // Every entry is set, not just the drawn one, so a case shown by an earlier enabling is hidden
    // again.
    for (size_t i = 0; i < OppositeCase.size(); ++i)
        if (OppositeCase[i]) OppositeCase[i]->setShown(static_cast<int>(i) == shown);
    Competition();
}

void CompetetionScene::Competition() {
    OppositeScore = random().range(3, 6);
    PlayerScore = GameManager::Instance ? GameManager::Instance->Count : 0;
    // A score above 5 gets a second, lower draw of at most 5, so that player is sure to win. A
    // score of 2 or less is sure to lose, as the first draw starts at 3.
    if (PlayerScore > 5) OppositeScore = random().range(2, 5);
    Decide();
}

void CompetetionScene::Decide() {
    // A tie goes to the player: 4 against 4 becomes 5 against 4. WinDecision therefore never sees
    // equal scores.
    if (OppositeScore == PlayerScore) PlayerScore = OppositeScore + 1;
    CalculateResult();
}

std::pair<int, int> CompetetionScene::barTargets(int player, int opponent) {
    // Low scores are lifted by two so a small bar still looks like a contest.
    if (player <= 7) return {std::min(opponent + 2, 10), std::min(player + 2, 10)};
    return {std::min(opponent, 10), std::min(player, 10)};
}

void CompetetionScene::CalculateResult() {
    auto [rival, player] = barTargets(PlayerScore, OppositeScore);
    startRoutine(Score1(rival));
    startRoutine(Score2(player));
    // The verdict uses the real scores, not the lifted ones the bars show.
    startRoutine(WinDecision(PlayerScore, OppositeScore));
}

Routine CompetetionScene::Score1(int val) {
    // The fields beginning with Player_ belong to the rival's side, as Player_Name does in
    // onEnable; Score and Slider are the player's own.
    return bar(Player_Score, Player_Slider, val);
}

Routine CompetetionScene::Score2(int val) {
    return bar(Score, Slider, val);
}

Routine CompetetionScene::bar(Text* score, Image* slider, int val) {
    co_await wait(2);
    // Counting from 0 empties the bar first. A full 10 takes 11 ticks of 0.05 s, so it ends about
    // 2.55 s after the start, ahead of the verdict at 4 s.
    for (int k = 0; k <= val; ++k) {
        playSfx(Sfx::Tick);
        if (score) score->text = "Score : " + std::to_string(k) + "/10";
        if (slider) slider->fillAmount = static_cast<float>(k) / 10;
        co_await wait(0.05f);
    }
}

Routine CompetetionScene::WinDecision(int a, int b) {
    co_await wait(4);
    const bool won = a > b;
    if (won) {
        playSfx(Sfx::WinFanfare);
        play(LeftSide);
        play(RightLose);
        co_await wait(1);
        playSfx(Sfx::WinCheer);
    } else {
        playSfx(Sfx::Lose);
        play(RightSide);
        play(LeftLose);
    }
    // The popup comes about 10 s after the start for a win, which has an extra second before the
    // cheer, and about 9 s for a loss.
    co_await wait(5);
    if (Popups::Instance) Popups::Instance->OpenPopup(won ? winPopup : losePopup);
    // Competition reads Count, so it must last until here; clearing it keeps this score out of the
    // next contest.
    if (GameManager::Instance) GameManager::Instance->Count = 0;
}

} // namespace pp
