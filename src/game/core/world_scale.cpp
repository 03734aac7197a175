/*
 * Reads one world curve of the loaded constants at a world index, or returns the caller's fallback
 * while none are loaded. The same fallback is also handed to WorldCurves::At.
 */
#include "game/core/world_scale.h"

#include <algorithm>

#include "game/core/const.h"
#include "game/core/world_curves.h"

namespace {
template <class Pick>
float Loaded(int32_t world, float fallback, Pick pick) {
    const WorldCurves* w = Tarvex::Constants::Const::Worlds();
    return w ? WorldCurves::At(pick(*w), world, fallback) : fallback;
}
}  // namespace

// This fallback follows the index instead of staying fixed: world 3 gives 3.0, and a negative
// index is raised to 0.
float WorldScale::EnemyHealthWorlds(int32_t world) {
    return Loaded(
        world, float(std::max(world, 0)), [](const WorldCurves& w) -> auto& { return w.enemyHealth; });
}

float WorldScale::KillRewardBonus(int32_t world) {
    return Loaded(
        world, float(std::max(world, 0)), [](const WorldCurves& w) -> auto& { return w.killReward; });
}

// A factor falls back to 1, which leaves a multiplied price unchanged.
float WorldScale::SiteCostFactor(int32_t world) {
    return Loaded(
        world, 1.0f, [](const WorldCurves& w) -> auto& { return w.siteCost; });
}

float WorldScale::LabPriceFactor(int32_t world) {
    return Loaded(
        world, 1.0f, [](const WorldCurves& w) -> auto& { return w.labPrice; });
}

float WorldScale::MarketPayFactor(int32_t world) {
    return Loaded(
        world, 1.0f, [](const WorldCurves& w) -> auto& { return w.marketPay; });
}
