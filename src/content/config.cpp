/*
 * Defines the constants that config.h only declares, so changing a value here recompiles this one
 * source and not everything that includes the header. The include is needed: a const at namespace
 * scope is local to its source unless an earlier extern declaration says otherwise.
 */
#include "content/config.h"

namespace pp::config {

// --- links outside the game
const std::string_view appIdentifier = "com.pouchparlor.game";
// Must end with the id parameter left open, because appIdentifier is appended directly to it.
const std::string_view storeDetailsAddress = "https://store.pouchparlor.example/apps/details?id=";
const std::string_view developerPage = "https://store.pouchparlor.example/developer/pouch-parlor-studio";
const std::string_view privacyPolicyPage = "https://pouchparlor.example/privacy";
const std::string_view privacyPolicyFile = "pages/privacy.html";

// --- advertising
const std::string_view adSdkKey =
    "vSYGBbPdxlT4RaTekdd1uVQWlwIcVsioGbUNrKsBSp5vIxMJX6t-EtrZjwXAD7_U2vrynh4BGZpaa0pJ41ZjXU";
const std::string_view adUserId = "USER_ID";
const std::string_view rewardedAdUnitId = "YOUR_Reward_AD_UNIT_ID";
const std::string_view interstitialAdUnitId = "YOUR_Interstitial_AD_UNIT_ID";
const std::string_view bannerAdUnitId = "YOUR_BANNER_AD_UNIT_ID";
const BannerPosition bannerPosition = BannerPosition::BottomCenter;

} // namespace pp::config
