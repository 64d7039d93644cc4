#include "content/ads_object.h"

#include "ads/ad_calls.h"
#include "ads/interstitial_call.h"
#include "ads/interstitial_manager.h"
#include "content/ad_look.h"
#include "content/break_overlay.h"
#include "content/config.h"
#include "platform/engine.h"
#include "platform/local_ad_network.h"

namespace pp {

Object* buildAdsObject(Scene& scene) {
    // The local network draws its ads in the game's art, before the controller asks for any; a
    // network that is not the local one brings its own look.
    if (auto* local = dynamic_cast<LocalAdNetwork*>(&scene.engine().ads())) local->setLook(adLook());

    Object* ads = scene.create("Ads");

    auto* calls = scene.create("AdCalls", ads)->add<AdCalls>();
    calls->sdkKey = std::string(config::adSdkKey);
    calls->userId = std::string(config::adUserId);
    calls->RewardadUnitId = std::string(config::rewardedAdUnitId);
    calls->InterstitialadUnitId = std::string(config::interstitialAdUnitId);
    calls->bannerAdUnitId = std::string(config::bannerAdUnitId);
    calls->BannerPosition1 = config::bannerPosition;

    Object* pacing = scene.create("interstitialManager", ads);
    auto* manager = pacing->add<interstitialManager>();
    Object* overlay = buildBreakOverlay(scene, pacing);
    overlay->name = "canvasObject";
    manager->canvasObject = overlay;
    Object* trigger = scene.create("adsObject", pacing);
    trigger->add<interstitialCall>();
    trigger->setShown(false);
    manager->adsObject = trigger;

    ads->setShown(false);
    return ads;
}

} // namespace pp
