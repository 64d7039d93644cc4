#pragma once
// Every configured value of the game, in one place. Scene builders read these and hand them to the
// components they build; game code never spells them out itself.
//
// Keep it plain: a named constant per value, grouped by what it configures, with a line saying
// what it is for.
#include "platform/ad_network.h"

#include <string_view>

namespace pp::config {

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

} // namespace pp::config
