#pragma once
// The game's sounds by name. The sound player holds its clips in two lists indexed by these
// (content/config lists the clip of each, in this order); call sites say which sound they play:
//
//   playSfx(Sfx::Click);              // a one-shot effect
//   toolLoop(ToolSfx::CompressorLoop); // the tool channel loops a machine sound
//   toolStop();
//
// Each helper does nothing when there is no sound player (a scene built without one, in tests).
namespace pp {

// Sound effects (SoundManager::SoundClips).
enum class Sfx : int {
    Click,
    Sparkle,
    CaseDone,
    Plop,
    Whoosh,
    OvenButton,
    PotClunk,
    CompressorPress,
    Spritz,
    Wipe,
    FabricThump,
    Tick,
    Pop,
    WinFanfare,
    WinCheer,
    Lose,
    Shutter,
    UnlockPop,
    ClaimFanfare,
    Drawer,  // the till drawer slides open or shut
    SumDing, // the counted sum is complete
    TipChime, // the tip is taken
    SpinWhirr, // the rival draw's strips spinning
    TimeUp,    // the match clock at 00:00
    Count
};

// Machine and tool sounds of the tool-sound channel (SoundManager::ToolSoundClips).
enum class ToolSfx : int {
    OvenDoor,
    OvenIgnite,
    CompressorLoop,
    OvenLoop,
    SprayLoop,
    AirGunLoop,
    GlitterLoop,
    CutterLoop,
    Count
};

constexpr int index(Sfx s) {
    return static_cast<int>(s);
}
constexpr int index(ToolSfx s) {
    return static_cast<int>(s);
}

// Whether the player switched the sound effects off; outputs of their own that play effects (the
// wallet's clink, the typing click) follow it. False without a sound player.
bool soundEffectsMuted();
// A sound effect, once, over whatever plays.
void playSfx(Sfx sound);
// A tool sound once over whatever the tool channel plays.
void toolOnce(ToolSfx sound);
// A tool sound looping on the tool channel, replacing what it played.
void toolLoop(ToolSfx sound);
void toolStop();

} // namespace pp
