// The versus screen's scoring and the result popups: who wins for each number of stations, what
// the bars count to, and how the stakes are counted and paid.
#include "competition/competetion_scene.h"
#include "competition/lose_popup.h"
#include "competition/win_popup.h"
#include "platform/headless/harness.h"
#include "platform/prefs.h"
#include "platform/random.h"
#include "platform/ui_builder.h"
#include "shell/game_manager.h"
#include "shell/popups.h"
#include "shell/saved_keys.h"
#include "support/class_refs.h"

#include <gtest/gtest.h>
#include <set>
#include <string>

namespace pp {
namespace {

// The versus popup (hidden until shown), the win and lose popups, and the popup root.
struct Versus {
    // Must stay the first member: members are constructed in the order of declaration, so the
    // class references are cleared before the harness exists.
    test::FreshClassRefs refs;
    Harness h{[this](SceneManager& s) {
        s.registerScene("MultiMode", [this](Scene& scene) {
            scene.create("GameManager")->add<GameManager>();
            Node canvas = Ui(scene).canvas("Canvas");
            auto* popups = canvas.add<Popups>();
            Node vs = canvas.child("VS_Popup").hidden();
            scene_ = vs.add<CompetetionScene>();
            // The field names run crosswise to what they show: Player_Score and Player_Slider
            // belong to the rival, Score and Slider to the player. Swapping them would turn the
            // expected bars below around.
            scene_->Player_Score = vs.text("RivalScore", "").get<Text>();
            scene_->Player_Slider = vs.image("RivalBar").get<Image>();
            scene_->Score = vs.text("PlayerScore", "").get<Text>();
            scene_->Slider = vs.image("PlayerBar").get<Image>();
            for (int i = 0; i < 5; ++i)
                scene_->OppositeCase.push_back(vs.child("Rival" + std::to_string(i)));
            win_ = pot<WinPopup>(canvas, "Win");
            lose_ = pot<LosePopup>(canvas, "Lose");
            // The position is the popup's number: 3 opens the win and 4 the loss. The first three
            // places are unused here but have to be filled to keep those numbers.
            popups->AllPopups = {nullptr, nullptr, nullptr, &win_->object(), &lose_->object()};
        });
    }};
    // These pointers are declared after h, so their nullptr initialisers run once h is
    // constructed. The builder fills them later, when the constructor loads the scene.
    CompetetionScene* scene_ = nullptr;
    WinPopup* win_ = nullptr;
    LosePopup* lose_ = nullptr;

    // Works for both popup types because they share the fields Left, Right and Center. The side
    // texts sit in boxes of their own, which can be hidden while the centre stays.
    template <class P> P* pot(Node canvas, const char* name) {
        Node popup = canvas.child(name).hidden();
        auto* p = popup.add<P>();
        p->Left = popup.child("LeftBox").text("Left", "").get<Text>();
        p->Right = popup.child("RightBox").text("Right", "").get<Text>();
        p->Center = popup.text("Center", "").get<Text>();
        return p;
    }
    explicit Versus(int coins = 1000, int stake = 100) {
        // Coins and stake are stored before the load, so the scene already finds them when it
        // starts.
        SavedKeys::CoinCounter.write(h.engine().prefs(), coins);
        SavedKeys::bid_Amount.write(h.engine().prefs(), stake);
        h.load("MultiMode");
        h.frames(1);
    }
    int saved() { return SavedKeys::CoinCounter.read(h.engine().prefs()); }
    // Shows the versus popup and decides with these scores instead of the drawn ones.
    void decide(int player, int rival) {
        scene_->object().setShown(true);
        // Showing the popup may set its own routines going. They are stopped before the scores are
        // written, or a draw could replace the values under test.
        scene_->stopRoutines();
        scene_->PlayerScore = player;
        scene_->OppositeScore = rival;
        scene_->Decide();
    }
    bool shown(const char* o) { return h.find(o)->shownSelf(); }
};

TEST(Scoring, TheMoreStationsTheBetterWithTiesToThePlayerAndBarsOutOfTen) {
    struct Case {
        int player, rival;
        bool wins;
        int playerBar, rivalBar;
    };
    // The bars differ from the station counts: 3 against 3 is a win shown as 6 to 5, and 3 against
    // 4 a loss shown as 5 to 6. A player with 11 stations stops at 10.
    const Case cases[] = {
        {1, 3, false, 3, 5}, {2, 5, false, 4, 7}, {3, 3, true, 6, 5}, {3, 4, false, 5, 6},
        {4, 4, true, 7, 6},  {4, 5, false, 6, 7}, {5, 5, true, 8, 7}, {5, 3, true, 7, 5},
        {6, 4, true, 8, 6},  {7, 2, true, 9, 4},  {8, 4, true, 8, 4}, {11, 2, true, 10, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.player) + " against " + std::to_string(c.rival));
        Versus v;
        v.decide(c.player, c.rival);
        // The waits add up from the decision: bars read at 3 s, no popup at 8.9 s, a loss open at
        // 9.1 s and a win at 10.1 s.
        v.h.seconds(3);
        EXPECT_EQ(v.scene_->Score->text, "Score : " + std::to_string(c.playerBar) + "/10");
        EXPECT_EQ(v.scene_->Player_Score->text, "Score : " + std::to_string(c.rivalBar) + "/10");
        EXPECT_FLOAT_EQ(v.scene_->Slider->fillAmount, c.playerBar / 10.0f);
        EXPECT_FLOAT_EQ(v.scene_->Player_Slider->fillAmount, c.rivalBar / 10.0f);
        v.h.seconds(5.9); // 8.9 s after the decision started
        EXPECT_FALSE(v.shown("Win"));
        EXPECT_FALSE(v.shown("Lose"));
        v.h.seconds(0.2);
        EXPECT_EQ(v.shown("Lose"), !c.wins) << "a loss opens at 9 s";
        v.h.seconds(1);
        EXPECT_EQ(v.shown("Win"), c.wins) << "a win at 10 s";
        EXPECT_EQ(GameManager::Instance->Count, 0);
    }
}

TEST(Scoring, TheRivalIsDrawnFromBothEndsOfItsRange) {
    // One count from each side of the limit: 3 draws from 3 to 5, while 6, being above 5, draws
    // from 2 to 4.
    for (int count : {3, 6}) {
        Versus v;
        v.scene_->object().setShown(true);
        std::set<int> drawn;
        for (int i = 0; i < 300; ++i) {
            // Set again on each pass, because a decision puts Count back to 0 and the next draw
            // would then see another number.
            GameManager::Instance->Count = count;
            v.scene_->Competition();
            drawn.insert(v.scene_->OppositeScore);
        }
        EXPECT_EQ(drawn, (count > 5 ? std::set<int>{2, 3, 4} : std::set<int>{3, 4, 5})) << count;
    }
}

TEST(ResultPopups, TheStakesCountOverAndTheWinIsPaidOnceWhenItOpens) {
    struct Case {
        int stake, step, ticks;
        const char* lastLeft;
        const char* lastRight;
        const char* centre;
    };
    // With a stake of 25, twelve moves of 2 take the left from 25 to 49 and the right from 25 to
    // 1; the count is over at tick 13 with 50 in the centre. With 500 the step is 20, so 25 moves
    // reach 1000 and 0, and tick 26 ends it.
    for (Case c : {Case{25, 2, 13, "49", "1", "50"}, Case{100, 2, 51, "200", "0", "200"},
                   Case{450, 2, 226, "900", "0", "900"}, Case{500, 20, 26, "1000", "0", "1000"}}) {
        SCOPED_TRACE(c.stake);
        Versus v(1000, c.stake);
        // The step is chosen from the whole pot, twice the stake: a pot of 900 still moves by 2, a
        // pot of 1000 by 20.
        EXPECT_EQ(StakePot::stepFor(2 * c.stake), c.step);
        Popups::Instance->OpenPopup(3);
        v.h.frames(1);
        EXPECT_EQ(v.saved(), 1000 + 2 * c.stake) << "credited as it opens";
        EXPECT_EQ(v.win_->Left->text, std::to_string(c.stake));
        EXPECT_EQ(v.win_->Center->text, "0");
        v.win_->Coins(); // bound a second time: nothing more
        // Allows for ticks at 60 a second plus 2 s: 51 ticks need 0.85 s, so the wait is 2.85 s.
        v.h.seconds(1 + c.ticks / 60.0 + 1);
        EXPECT_TRUE(v.win_->counted());
        EXPECT_EQ(v.win_->ticks(), c.ticks);
        EXPECT_EQ(v.win_->Left->text, c.lastLeft);
        EXPECT_EQ(v.win_->Right->text, c.lastRight);
        EXPECT_EQ(v.win_->Center->text, c.centre);
        EXPECT_FALSE(v.h.find("Canvas/Win/LeftBox")->shownSelf()) << "the sides go";
        EXPECT_EQ(v.saved(), 1000 + 2 * c.stake) << "paid once";
    }
}

TEST(ResultPopups, LeavingDuringTheCountKeepsThePrizeAndALossPaysNothing) {
    {
        // The inner block destroys this harness before the next one is built, as both use the same
        // static instances.
        Versus v(0, 250);
        Popups::Instance->OpenPopup(3);
        v.h.frames(1);
        v.win_->object().setShown(false); // Main menu pressed mid-count
        v.h.frames(1);
        // Twice the stake of 250 on top of no coins. The prize was credited on opening, so hiding
        // the popup cannot lose it.
        EXPECT_EQ(v.saved(), 500);
    }
    Versus v(0, 100);
    Popups::Instance->OpenPopup(4);
    v.h.seconds(4);
    EXPECT_EQ(v.lose_->Left->text, "0") << "the player's stake runs down";
    EXPECT_EQ(v.lose_->Right->text, "200");
    EXPECT_EQ(v.lose_->Center->text, "200");
    EXPECT_EQ(v.saved(), 0);
}

} // namespace
} // namespace pp
