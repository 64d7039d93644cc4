/*
 * Builds the daily gift's calendar popup and its signs on the home panel, and wires them all to
 * one DailyReward on the canvas. The tiles, status line, claim button, badge and bubble are made
 * here and handed over as pointers; DailyReward gets the claim when the button is pressed. The
 * streak length, the hours and the rewards come from the config.
 */
#include "content/menu/daily_gift_popup.h"

#include "content/config.h"
#include "content/menu/panel_parts.h"
#include "content/wallet.h"
#include "content/widgets.h"
#include "economy/daily_reward.h"
#include "economy/reward_pref.h"
#include "platform/animator.h"
#include "platform/asset_catalog.h"
#include "platform/preset_animation.h"
#include "shell/popup.h"
#include "shell/sounds.h"

#include <string>

namespace pp::main_menu {

namespace {
// Turns a config tile into the reward its RewardPref holds. Every kind other than Pouch is treated
// as coins.
RewardItem rewardOf(const config::gift::Tile& t) {
    if (t.kind == config::gift::Kind::Pouch)
        return {.Type = RewardType::Pouch, .Icon = sprite("gift_pouch"), .Value = t.value, .Name = "Pouch"};
    return {.Type = RewardType::Coins, .Icon = sprite("gift_coins"), .Value = t.value, .Name = "Coins"};
}

// A tile of 160 x 200: the day on top, the reward's icon, its amount below.
RewardPref* tile(Node parent, int day, Vec2 at) {
    // The day counts from 0 and also picks the entry in config::gift::tiles, so it must stay below
    // that array's size. The day and value texts start empty, and RewardPref gets pointers to them
    // along with the pictures and colours.
    Node t = parent.image("Tile" + std::to_string(day), sprite("gift_tile")).at(at.x, at.y).raycast(false);
    auto* pref = t.add<RewardPref>();
    pref->Background = t.get<Image>();
    pref->DefaultImage = sprite("gift_tile");
    pref->CurrentStreakImage = sprite("gift_tile_current");
    pref->ClaimColor = config::palette::white;
    pref->SimpleColor = config::palette::ink;
    Node dayText = centred(numbers(t, "Day", ""), 150, 50).at(0, 68).fontSize(config::type::caption);
    Node icon = t.image("Icon", sprite("gift_coins")).size(96, 96).at(0, 4).raycast(false);
    Node value = centred(numbers(t, "Value", ""), 150, 50).at(0, -66).fontSize(config::type::caption + 4);
    pref->DayText = dayText.get<Text>();
    pref->rewardIcon = icon.get<Image>();
    pref->RewardValue = value.get<Text>();
    pref->Contentrewards = rewardOf(config::gift::tiles[day]);
    return pref;
}
} // namespace

// Returns the popup, still to be opened by the bubble or the gift button. The gift button must
// already have its parent and its final place, as both are read below to set the bubble.
Object* buildDailyGift(Node canvas, Node giftButton, std::vector<Object*>& counters) {
    auto* daily = canvas.add<DailyReward>();
    daily->maxStreakCount = config::gift::streakDays;
    daily->claimCooldown = config::gift::cooldownHours;
    daily->claimDeadLine = config::gift::deadlineHours;

    auto [popup, card] = popupWidget(canvas, "DailyGift");
    centred(heading(card, "Title", "Daily gift"), 600, 100).at(0, 362);
    roundButton(card, "Close", ButtonColour::Pink, "icon_close")
        .scale(0.6f)
        .at(360, 340)
        .onClick([p = popup.object()] {
            playSfx(Sfx::Click);
            closePopup(p);
        });
    // Four tiles, then three, in the card's well.
    Node tiles = card.child("Tiles");
    for (int day = 0; day < static_cast<int>(std::size(config::gift::tiles)); ++day) {
        // Day 3 lands at x 255 in the upper row and day 4 starts the lower one at -170. Both rows
        // are centred for seven tiles; an eighth would land at 340 and leave the lower row
        // lopsided.
        Vec2 at = day < 4 ? Vec2{-255.0f + 170.0f * static_cast<float>(day), 140}
                          : Vec2{-170.0f + 170.0f * static_cast<float>(day - 4), -80};
        daily->rewardPref.push_back(tile(tiles, day, at));
    }
    // Comes after the limits and the tiles are set, so the check has them all to look at.
    daily->checkSettings();
    Node status = centred(numbers(card, "Status", "Reward"), 500, 70).at(0, -222);
    daily->Status = status.get<Text>();

    Node claim = wideButton(card, "Claim", ButtonColour::Mint, "Claim").scale(0.62f).at(0, -318);
    claim.onClick([daily] { daily->ClaimReward(); });
    daily->ClaimBtn = claim;
    // The text is found by name, so this relies on wideButton calling its child "Label".
    daily->ClaimText = claim->child("Label")->get<Text>();
    // The shine sweeps across the button while a gift waits.
    Node shine = claim.image("Shine", sprite("gift_shine")).at(-200, 12).raycast(false);
    auto* sweep = shine.add<PresetAnimation>();
    Clip& pass = sweep->add({.id = "Sweep", .length = 2.2f, .loop = true});
    // The shine crosses from -220 to 220 in 0.9, then waits at the right until 2.2. Its alpha is 0
    // from 0.9 on, so the jump back to the left when the clip loops is not seen.
    pass.track("", TrackProperty::LocalPosition).keys = {
        {0, {-220, 12, 0}, Ease::InOutSine}, {0.9f, {220, 12, 0}}, {2.2f, {220, 12, 0}}};
    pass.track("", TrackProperty::Alpha).keys = {
        {0, {0, 0, 0}}, {0.2f, {0.9f, 0, 0}}, {0.7f, {0.9f, 0, 0}}, {0.9f, {0, 0, 0}}, {2.2f, {0, 0, 0}}};
    sweep->playOnStart = "Sweep";
    daily->Shine = shine;
    // "State": false while a gift waits (the button breathes), true once it is collected.
    auto* states = claim.add<Animator>();
    // The keys replace the button's scale rather than multiply it, so they start and end at the
    // 0.62 given to the button above. Change one and the other must follow.
    Clip breathe{.id = "Ready", .length = 1.4f, .loop = true};
    breathe.track("", TrackProperty::Scale).keys = {{0, {0.62f, 0.62f, 1}, Ease::InOutSine},
                                                    {0.7f, {0.66f, 0.66f, 1}, Ease::InOutSine},
                                                    {1.4f, {0.62f, 0.62f, 1}}};
    // Holds the plain 0.62, so a button caught in the middle of a breath goes back to its normal
    // size.
    Clip rest{.id = "Collected", .length = 0.2f};
    rest.track("", TrackProperty::Scale).keys = {{0, {0.62f, 0.62f, 1}}, {0.2f, {0.62f, 0.62f, 1}}};
    states->addState("Ready", breathe);
    states->addState("Collected", rest);
    states->transitions = {{.from = "Ready", .to = "Collected", .conditions = {{"State", true}}},
                           {.from = "Collected", .to = "Ready", .conditions = {{"State", false}}}};
    daily->StateAnimator = states;

    // The popup's own counter, where the coins of a gift land.
    counters.push_back(coinCounter(popup, {0, 830})); // over the home panel's, above the shade
    keepToEdge(counters.back(), {0.5f, 1});

    // The gift button wears a badge while a gift waits.
    Node badge = giftButton.image("Badge", sprite("gift_badge")).at(70, 70).raycast(false).hidden();
    bob(badge, 8, 1.2f);
    daily->Indicate = badge;

    // "Reward ready!": a bubble over the gift button when a gift waits; a tap opens the calendar.
    Node panel(giftButton->scene(), giftButton->parent());
    // The bubble is a sibling of the gift button, not its child, so it shares the button's
    // coordinates but not its scale. A button at (-200, -640) puts the bubble at (-160, -490).
    Vec3 over = giftButton->localPosition();
    Node bubble = panel.image("RewardReady", sprite("gift_ready")).at(over.x + 40, over.y + 150).hidden();
    centred(numbers(bubble, "Text", "Reward ready!"), 300, 70).at(0, 10).fontSize(config::type::caption + 4);
    auto* pop = bubble.add<PresetAnimation>();
    Clip& in = pop->add({.id = "Open", .length = 0.45f});
    // OutBack runs a little past full size before it settles, which gives the bubble its pop.
    in.track("", TrackProperty::Scale).keys = {{0, {0.2f, 0.2f, 1}, Ease::OutBack}, {0.45f, {1, 1, 1}}};
    bubble.add<Button>()->pressedColor = config::palette::pressedTint;
    // Shared by the bubble and the gift button, so the calendar opens the same way from both, and
    // the bubble is gone by the time it does. It copies plain object pointers, as the Nodes here
    // are locals.
    auto open = [b = bubble.object(), p = popup.object()] {
        playSfx(Sfx::Click);
        b->setShown(false);
        openPopup(p);
    };
    bubble.onClick(open);
    giftButton.onClick(open);
    daily->PopupReward = bubble;
    return popup;
}

} // namespace pp::main_menu
