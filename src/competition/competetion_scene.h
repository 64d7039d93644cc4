#pragma once
// The versus popup of a contest: the player on the left, the drawn rival on the right, each with
// a score bar out of 10. The player's score is the number of stations used (GameManager's Count);
// the rival's is drawn (3 to 5, or 2 to 4 against more than five stations), and a tie goes to the
// player. From 2 s both bars count up a step every 0.05 s; at 4 s the winner's side celebrates;
// the win popup (3) opens at 10 s, the lose popup (4) at 9 s, and Count is cleared.
#include "platform/component.h"
#include "platform/image.h"
#include "platform/text.h"

#include <vector>

namespace pp {

class ParticleEmitter;

class CompetetionScene : public Component {
public:
    std::vector<Object*> OppositeCase; // ready-made rival cases; one is shown
    Text* Player_Name = nullptr;       // the rival's side ...
    Text* Player_Score = nullptr;
    Image* Player_Slider = nullptr;
    ParticleEmitter* RightSide = nullptr; // the rival wins
    ParticleEmitter* RightLose = nullptr; // the rival loses
    Image* Flag = nullptr;
    Image* Pic = nullptr;
    Text* Name = nullptr; // ... and the player's
    Text* Score = nullptr;
    Image* Slider = nullptr;
    ParticleEmitter* LeftSide = nullptr;
    ParticleEmitter* LeftLose = nullptr;
    Image* PlayerFlag = nullptr;
    Image* PlayerPic = nullptr;
    std::vector<Sprite> AllFlags; // by flag index
    std::vector<Sprite> AllPics;  // by picture index
    int OppositeScore = 0;
    int PlayerScore = 0;

    // Draws the rival's score against Count, then Decide.
    void Competition();
    // The tie rule on PlayerScore and OppositeScore, then CalculateResult.
    void Decide();
    // Starts both bars and the decision.
    void CalculateResult();

    // What the bars count to for the scores: {the rival's, the player's}, at most 10.
    static std::pair<int, int> barTargets(int player, int opponent);

protected:
    void onEnable() override;

private:
    Routine Score1(int val);
    Routine Score2(int val);
    Routine WinDecision(int a, int b);
    Routine bar(Text* score, Image* slider, int val);
};

} // namespace pp
