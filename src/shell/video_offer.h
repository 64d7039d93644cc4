#pragma once
// Before a button asks for a rewarded ad: whether one can be shown now. With the ad controller
// but no ad ready, the scene's toast tells the player to try again, so the press is never silent.
//
//   if (videoReady()) AdCalls::instance->ShowRewarded("reward", *this);
namespace pp {

inline constexpr const char* noVideoNote = "No video is ready yet. Try again soon!";

// False without the ad controller (silently: the game plays on without ads) and with no ad ready.
bool videoReady();

} // namespace pp
