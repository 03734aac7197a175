/*
 * Defines the storage of the static events declared in the header.
 */
#include "game/services/services_events.h"

engine::Event<> ServicesEvents::OnVideoReward;
engine::Event<RewardedAdState> ServicesEvents::OnVideoRewardStateChanged;
