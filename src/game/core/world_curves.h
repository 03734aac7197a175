#pragma once

#include <cstdint>

#include "engine/core/type_registry.h"
#include "engine/math/animation_curve.h"

// How the worlds grow, by world index (Storage::LevelTotal, 0 for the first world): curves of the
// constants asset's "worlds" record. Past its last key a curve goes on along its last segment, so
// the hundredth world still asks more than the ninety-ninth; a curve without keys keeps the
// first world's rules.
struct WorldCurves {
    // Worlds' worth of an enemy's HealthPerWorldGain (the first world's rule: the index itself).
    engine::AnimationCurve enemyHealth;
    // Coins a kill pays on top of the enemy's RewardCount (first rule: the index).
    engine::AnimationCurve killReward;
    // Factors on a construction site's starting cost, on the lab's prices and on the market's pay.
    engine::AnimationCurve siteCost;
    engine::AnimationCurve labPrice;
    engine::AnimationCurve marketPay;

    static void Describe(engine::Fields<WorldCurves>& f);

    // A curve's value at a world index, or fallback without keys.
    static float At(const engine::AnimationCurve& curve, int32_t world, float fallback);
    // A whole amount scaled by a factor, rounded up and at least 1.
    static int32_t Scaled(int32_t amount, float factor);
};
