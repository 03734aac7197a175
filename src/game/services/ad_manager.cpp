/*
 * Remembers which offer a rewarded ad is for, and registers the ad settings and events by name.
 * The purpose is held both statically and in the instance, when there is one.
 */
#include "game/services/ad_manager.h"

#include "engine/core/type_registry.h"

void AdManager::Describe(engine::Fields<AdManager>& f) {
    f.Field("AdsRewardedVideoPlacementId", &AdManager::AdsRewardedVideoPlacementId);
    f.Field("AdsInterstitialPlacementId", &AdManager::AdsInterstitialPlacementId);
    f.Field("AdsBannerPlacementId", &AdManager::AdsBannerPlacementId);
    f.Field("AdsAppKey", &AdManager::AdsAppKey);
    f.Event("OnVideoReward", &AdManager::OnVideoReward);
    f.Event("OnVideoRewardStateChanged", &AdManager::OnVideoRewardStateChanged);
}

void AdManager::SetRewardedAdType(::RewardedAdType type) {
    _lastType = type;
    if (AdManager* ads = Instance()) ads->RewardedAdType = type;
}

::RewardedAdType AdManager::CurrentRewardedAdType() {
    // The instance's value wins; the static copy answers only while no instance exists.
    if (AdManager* ads = Instance()) return ads->RewardedAdType;
    return _lastType;
}
