#pragma once

#include <cstdint>

// The loaded constants' world curves (world_curves.h) for a world index; the first world's rules
// while no constants are loaded.
class WorldScale {
public:
    static float EnemyHealthWorlds(int32_t world);
    static float KillRewardBonus(int32_t world);
    static float SiteCostFactor(int32_t world);
    static float LabPriceFactor(int32_t world);
    static float MarketPayFactor(int32_t world);
};
