#pragma once

#include <cstdint>

#include "engine/core/event.h"

enum class RewardedAdState : int32_t;

// The class-wide events of the services: the ads facade's. AdManager keeps their names as its own.
class ServicesEvents {
public:
    // A rewarded video was watched; each offer checks the purpose is its own and grants its reward.
    // This build links no ads SDK, so nothing raises it.
    static engine::Event<> OnVideoReward;
    // A rewarded video became available or not; never raised without an ads SDK.
    static engine::Event<RewardedAdState> OnVideoRewardStateChanged;
};
