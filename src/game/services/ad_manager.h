#pragma once

#include <string>

#include "engine/core/event.h"
#include "engine/core/type_registry.h"
#include "game/core/singleton_behaviour.h"
#include "game/services/services_events.h"

// The purpose of a rewarded offer; the offers share one reward event, so each handler checks
// that the purpose is its own before granting anything.
enum class RewardedAdType : int32_t {
    LVL_FINISHED_X_MONEY = 0,
    LVL_FINISHED_CLAIM_GIFT = 1,
    BUY_MORE_CHEST_KEYS = 2,
    SHOP_EXTRA_GEMS = 3,
    BUY_MORE_BOMBS = 4,
};

enum class RewardedAdState : int32_t { LOADED = 0, NOT_LOADED = 1 };
enum class AdType : int32_t { REWARDED_VIDEO = 0, INTERSTITIAL = 1, BANNER = 2 };

// Stands where an ads SDK would: this build links none, so nothing is ever loaded or shown and
// every reward offer grants its reward at once through its own handler.
class AdManager final : public SingletonBehaviour<AdManager> {
public:
    // Never raised here; offers subscribe so an SDK could be put behind the facade later
    // (services_events.h).
    static inline engine::Event<>& OnVideoReward = ServicesEvents::OnVideoReward;
    static inline engine::Event<RewardedAdState>& OnVideoRewardStateChanged =
        ServicesEvents::OnVideoRewardStateChanged;

    std::string AdsRewardedVideoPlacementId;
    std::string AdsInterstitialPlacementId;
    std::string AdsBannerPlacementId;
    std::string AdsAppKey;
    ::RewardedAdType RewardedAdType = ::RewardedAdType::LVL_FINISHED_X_MONEY;

    static void Describe(engine::Fields<AdManager>& f);

    // The purpose the offers read; kept here as well so an offer works without a facade object.
    static void SetRewardedAdType(::RewardedAdType type);
    static ::RewardedAdType CurrentRewardedAdType();

    bool ShowRewardedVideo() { return false; }
    bool IsRewardedVideoLoaded() const { return false; }
    bool IsInterstitialLoaded() const { return false; }
    void ShowInterstitial() {}
    void RequestInterstitial() {}
    void RequestBanner() {}
    void ToggleBanner(bool) {}

private:
    static inline ::RewardedAdType _lastType = ::RewardedAdType::LVL_FINISHED_X_MONEY;
};
