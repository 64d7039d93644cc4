#pragma once
// Every configured value of the game, in one place. Scene builders read these and hand them to the
// components they build; game code never spells them out itself.
//
// Keep it plain: a named constant per value, grouped by what it configures, with a line saying
// what it is for.
#include "platform/ad_network.h"
#include "platform/easing.h"
#include "platform/math.h"
#include "shell/sounds.h"

#include <cstddef>
#include <string_view>

namespace pp::config {

// The palette of docs/art.md.
namespace palette {
inline constexpr Color ink = Color::rgba8(0x5b, 0x3a, 0x55);
inline constexpr Color cream = Color::rgba8(0xff, 0xf6, 0xe9);
inline constexpr Color white = Color::rgba8(0xff, 0xff, 0xff);
inline constexpr Color bubblegum = Color::rgba8(0xff, 0x6f, 0xa3);
inline constexpr Color mintPop = Color::rgba8(0x4f, 0xcb, 0x9c);
inline constexpr Color gold = Color::rgba8(0xff, 0xc2, 0x3d);
inline constexpr Color cherry = Color::rgba8(0xff, 0x5e, 0x6c);
inline constexpr Color lilacPop = Color::rgba8(0xa9, 0x8b, 0xea);
inline constexpr Color inkSoft = Color::rgba8(0x5b, 0x3a, 0x55, 0xb3); // 70 %: captions
inline constexpr Color inkDim = Color::rgba8(0x5b, 0x3a, 0x55, 0x73);  // 45 %: the dim behind popups
inline constexpr Color bubblegumDeep = Color::rgba8(0xd9, 0x4f, 0x86);
inline constexpr Color mintDeep = Color::rgba8(0x2f, 0xa5, 0x7a);
inline constexpr Color skyPop = Color::rgba8(0x5d, 0xb8, 0xee);
inline constexpr Color mintMist = Color::rgba8(0xc9, 0xf0, 0xde);
inline constexpr Color butter = Color::rgba8(0xff, 0xe9, 0xa3);
inline constexpr Color skyMilk = Color::rgba8(0xb5, 0xdf, 0xf7);
// A one-sprite widget shows its press with this tint (and a 4 px drop).
inline constexpr Color pressedTint = Color::rgba8(0xe6, 0xe6, 0xe6);
} // namespace palette

// The type scale of docs/art.md, in reference pixels.
namespace type {
inline constexpr float title = 96, heading = 64, button = 56, body = 44, caption = 32, numbers = 52;
inline constexpr float titleOutline = 6, headingOutline = 5, buttonOutline = 4;
} // namespace type

// The sound player's clips, in the order of their names (shell/sounds.h): sound effects, then the
// tool-sound channel's clips. The checks below keep each table in step with its names.
template <class Id> struct NamedClip {
    Id id;
    const char* clip;
};
inline constexpr NamedClip<Sfx> soundClips[] = {
    {Sfx::Click, "sfx_click"},
    {Sfx::Sparkle, "sfx_sparkle"},
    {Sfx::CaseDone, "sfx_case_done"},
    {Sfx::Plop, "sfx_plop"},
    {Sfx::Whoosh, "sfx_whoosh"},
    {Sfx::OvenButton, "sfx_oven_button"},
    {Sfx::PotClunk, "sfx_pot_clunk"},
    {Sfx::CompressorPress, "sfx_compressor_press"},
    {Sfx::Spritz, "sfx_spritz"},
    {Sfx::Wipe, "sfx_wipe"},
    {Sfx::FabricThump, "sfx_fabric_thump"},
    {Sfx::Tick, "sfx_tick"},
    {Sfx::Pop, "sfx_pop"},
    {Sfx::WinFanfare, "sfx_win_fanfare"},
    {Sfx::WinCheer, "sfx_win_cheer"},
    {Sfx::Lose, "sfx_lose"},
    {Sfx::Shutter, "sfx_shutter"},
    {Sfx::UnlockPop, "sfx_unlock_pop"},
    {Sfx::ClaimFanfare, "sfx_claim_fanfare"},
    {Sfx::Drawer, "sfx_drawer"},
    {Sfx::SumDing, "sfx_sum_ding"},
    {Sfx::TipChime, "sfx_tip_chime"},
    {Sfx::SpinWhirr, "sfx_spin_whirr"},
    {Sfx::TimeUp, "sfx_time_up"},
};
inline constexpr NamedClip<ToolSfx> toolSoundClips[] = {
    {ToolSfx::OvenDoor, "tool_oven_door"},
    {ToolSfx::OvenIgnite, "tool_oven_ignite"},
    {ToolSfx::CompressorLoop, "tool_compressor_loop"},
    {ToolSfx::OvenLoop, "tool_oven_loop"},
    {ToolSfx::SprayLoop, "tool_spray_loop"},
    {ToolSfx::AirGunLoop, "tool_air_gun_loop"},
    {ToolSfx::GlitterLoop, "tool_glitter_loop"},
    {ToolSfx::CutterLoop, "tool_cutter_loop"},
};
template <class Id, size_t N> constexpr bool inNameOrder(const NamedClip<Id> (&table)[N]) {
    if (N != static_cast<size_t>(Id::Count)) return false;
    for (size_t i = 0; i < N; ++i)
        if (static_cast<size_t>(table[i].id) != i) return false;
    return true;
}
static_assert(inNameOrder(soundClips), "one sound effect clip per Sfx, in its order");
static_assert(inNameOrder(toolSoundClips), "one tool clip per ToolSfx, in its order");
inline constexpr const char* music = "music_main";

// The mix: a clip sounds on at most voicesPerClip voices, each further one extraVoiceDb down, and
// one started again within restartWindow seconds replaces itself; counting ticks start at most
// countingRate times a second, whatever the frame rate.
namespace mix {
inline constexpr int voicesPerClip = 4;
inline constexpr float extraVoiceDb = -3.0f;
inline constexpr double restartWindow = 0.03;
inline constexpr double countingRate = 20;
inline constexpr const char* countingClips[] = {"sfx_tick"};
// The buses' gains (the clips are levelled by tier, so the music already sits 8 dB under the
// effects' median), and how far the music dips while a reward or fanfare sounds.
inline constexpr float musicGain = 1.0f, effectsGain = 1.0f, loopsGain = 1.0f, voicesGain = 1.0f;
inline constexpr float duckDb = -4.0f;
inline constexpr const char* duckingClips[] = {"sfx_case_done", "sfx_win_fanfare", "sfx_win_cheer"};
} // namespace mix

// The wallet's flying coins: the pause before take-off, the range of one coin's flight time (s),
// the coin's scale, the half-width of the take-off scatter (world units) and the easing.
namespace coins {
inline constexpr float delay = 0.15f, minFlight = 0.45f, maxFlight = 0.9f, size = 0.55f, spread = 0.6f;
inline constexpr Ease ease = Ease::InOutQuad;
inline constexpr const char* sound = "coin_collect";
} // namespace coins

// The case shapes by index, as the case choice names them.
inline constexpr const char* caseNames[] = {"Classic", "Heart", "Round", "Star", "Cloud", "Kitty"};
// The unlockable item of each case shape ("Unlock_Item" + id); 0: always open.
inline constexpr int caseItemIds[] = {0, 1, 2, 3, 4, 5};

// The daily gift: the tiles' rewards in day order, the streak length and the hours between claims
// and before the streak is lost.
namespace gift {
enum class Kind { Coins, Pouch };
struct Tile { // a Pouch tile unlocks item 1 on day 3 and item 2 on day 5; its value is one pouch
    Kind kind;
    int value;
};
inline constexpr Tile tiles[] = {{Kind::Coins, 100}, {Kind::Coins, 150}, {Kind::Pouch, 1},
                                 {Kind::Coins, 250}, {Kind::Pouch, 1},   {Kind::Coins, 400},
                                 {Kind::Coins, 500}};
inline constexpr int streakDays = 7;
inline constexpr float cooldownHours = 24, deadlineHours = 48;
} // namespace gift

// The making line: how many pieces the bowl holds and their scale, the box the pot's centre can be
// dragged in (world units), the drawing layers over the line and the length of a fade (s). The box
// keeps the 320 x 300 pot whole on the canvas, above the banner strip and below the bowl, so it can
// be grabbed again wherever it is let go.
namespace line {
inline constexpr int pieces = 6;
inline constexpr float pieceScale = 0.8f;
inline constexpr Rect dragBox{-3.8f, -6.4f, 7.6f, 8.8f};
inline constexpr int hintLayer = 5, popupLayer = 10, fadeLayer = 20;
inline constexpr int heldLayer = 4; // the pot while a finger holds it: over the scene, under the hints
inline constexpr float fadeSeconds = 0.8f;
// The melt's tint for each case shape: the light tone of that shape's pouch (case_0..case_5).
inline constexpr Color meltColours[] = {Color::rgba8(0xdd, 0xce, 0xfb), Color::rgba8(0xff, 0x8f, 0xba),
                                        Color::rgba8(0x7f, 0xe3, 0xbe), Color::rgba8(0xff, 0xe3, 0x7a),
                                        Color::rgba8(0x8e, 0xd0, 0xf5), Color::rgba8(0xff, 0xc9, 0xdc)};
} // namespace line

// The strip at the foot of the canvas the ad banner owns (reference pixels): every scene lays its
// play area, bars and drag boxes out above it.
inline constexpr float bannerStrip = 170;

// The workshop (both play scenes), on the reference canvas (y up, origin at the centre).
namespace workshop {
// The case area: its centre and the scale the 400 x 400 raw case is drawn at.
inline constexpr Vec2 caseCentre{180, 160};
inline constexpr float caseScale = 1.35f;
inline constexpr float casePicture = 400;
// The left menu's panel (340 x 1240): its centre, and the button grid inside it.
inline constexpr Vec2 menuCentre{-365, 135};
inline constexpr float stationButtonScale = 0.95f, stageButtonScale = 0.68f;
// The bottom bar (1080 x 300): its centre, just above the banner strip.
inline constexpr float barY = -640;
// Where the tools wait, and the box their centres are dragged in (world units): right of the
// left menu, above the bottom bar and the banner strip.
inline constexpr Vec2 cleanerAt{170, -330}, towelAt{170, -340}, airGunAt{170, -330};
inline constexpr Rect toolBox{-1.6f, -3.3f, 6.2f, 9.4f};
// The top row: the back control, the coin bar and the settings button.
inline constexpr float topRowY = 848;
// The stations of the left menu's buttons 3 and up, in button order, and their icons; the
// cleaning stages' icons.
inline constexpr const char* stations[] = {"Fabric",   "Paint",    "Gradient", "Glitter",
                                           "Patterns", "Stickers", "Diamonds", "Keychains"};
inline constexpr const char* stationIcons[] = {"ws_icon_fabric",   "ws_icon_paint",    "ws_icon_gradient",
                                               "ws_icon_glitter",  "ws_icon_patterns", "ws_icon_stickers",
                                               "ws_icon_diamonds", "ws_icon_keychains"};
inline constexpr const char* stageIcons[] = {"ws_icon_cleaner", "ws_icon_towel", "ws_icon_air_gun"};
inline constexpr int towels = 4;
// Clip lengths (s): the menu and the bar sliding, a tool closing, an icon's wiggle, the Done
// button's pulse, the fade in, the photo flash and how long the "Not quite!" note stays.
inline constexpr float menuSlide = 0.35f, barSlide = 0.3f, toolClose = 0.5f, iconWiggle = 1.2f,
                       donePulse = 2.4f, fadeSeconds = 0.8f, flashSeconds = 0.6f, failedNoteSeconds = 2.0f;
// How far the left menu slides out (reference pixels) and the drawing layers over the workshop.
inline constexpr float menuSlideDistance = 420;
inline constexpr int overlayLayer = 10, fadeLayer = 20;
} // namespace workshop

// The stakes a contest offers, in the order the bid panel steps through them.
inline constexpr int bidAmounts[] = {100, 250, 500, 1000};

// How long a short note at the foot of the screen stays, in seconds.
inline constexpr float toastSeconds = 2.2f;

// What the player is told, once a start, when the saved game is in trouble, and how long it stays
// (s): a sentence takes longer to read than a short note.
namespace saveNotice {
inline constexpr const char* unreadable = "Your saved game could not be read. A copy was kept.";
inline constexpr const char* notSaving = "Progress can't be saved right now.";
inline constexpr float seconds = 4.5f;
} // namespace saveNotice

// How far a pressed button's face (and its label) moves down, in reference pixels.
inline constexpr float pressDrop = 4;

// --- the player's profile
// The player pictures avatar_0.. and flags flag_0.. the profile offers (the pictures are the
// voice table's indices 0 to 11), and the typing display's key click.
namespace profile {
inline constexpr int pictures = 12, flags = 18;
inline constexpr const char* typingClick = "typing_click";
} // namespace profile

// --- links outside the game
// The installed app's identifier (letters, digits, '.' and '_'), which the store's app-details
// address is followed by to give this app's store page; the maker's page of games; the privacy
// policy, shipped as a page in the assets folder and opened from there when it is installed,
// else at its web address.
extern const std::string_view appIdentifier;
extern const std::string_view storeDetailsAddress;
extern const std::string_view developerPage;
extern const std::string_view privacyPolicyPage;
extern const std::string_view privacyPolicyFile; // relative to the assets folder

// --- advertising
// The ad SDK key of the account: 86 letters, digits, '-' and '_'. Given to the network at start and
// to nothing else; it is never written to the log or shown.
extern const std::string_view adSdkKey;
// The user id the network reports revenue and rewards under.
extern const std::string_view adUserId;
extern const std::string_view rewardedAdUnitId;
extern const std::string_view interstitialAdUnitId;
extern const std::string_view bannerAdUnitId;
// Where the banner sits for the whole run of the app.
extern const BannerPosition bannerPosition;

// The shop: the customer's walks and the payment screen's layout (reference canvas, y up).
namespace shop {
inline constexpr float walkInSeconds = 2.4f, walkOutSeconds = 2.2f, walkAwaySeconds = 2.0f;
inline constexpr float stepSeconds = 0.5f; // one stride of the walk clip
inline constexpr float customerScale = 1.25f;
inline constexpr float offstage = 900;    // how far right or left of the counter a customer starts
inline constexpr float propsSlide = 700;  // how far the counter props come from
inline constexpr float counterTop = -130; // where the counter's front begins
inline constexpr const char* femaleVoice = "voice_female";
inline constexpr const char* maleVoice = "voice_male";
} // namespace shop

// A contest ("MultiMode"): the match time and the seconds a video adds after time up.
namespace match {
inline constexpr int Minute = 3, Second = 0, Rewarded_Time = 30;
// The clock chip's place in the workshop's top row, between the back control and the coin bar.
inline constexpr Vec2 clockAt{-175, 848};
// The ready-made rival pouches: pouch kind and fabric of each.
inline constexpr int rivalPouches[][2] = {{0, 4}, {1, 12}, {2, 7}, {3, 21}, {5, 30}};
} // namespace match

} // namespace pp::config
