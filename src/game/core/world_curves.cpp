/*
 * Reads growth curves by world index and turns amounts and factors into whole numbers.
 */
#include "game/core/world_curves.h"

#include <algorithm>
#include <cmath>

#include "engine/core/field_codecs.h"

void WorldCurves::Describe(engine::Fields<WorldCurves>& f) {
    f.Field("enemyHealth", &WorldCurves::enemyHealth);
    f.Field("killReward", &WorldCurves::killReward);
    f.Field("siteCost", &WorldCurves::siteCost);
    f.Field("labPrice", &WorldCurves::labPrice);
    f.Field("marketPay", &WorldCurves::marketPay);
}

float WorldCurves::At(const engine::AnimationCurve& curve, int32_t world, float fallback) {
    const auto& keys = curve.Keys();
    if (keys.empty()) return fallback;
    const float t = float(std::max(world, 0));
    // Evaluate serves up to the last key, and a single key has no segment to extend. Beyond keys
    // (10, 2) and (20, 4) the slope is 0.2, so world 25 gives 5.
    if (keys.size() < 2 || t <= keys.back().time) return curve.Evaluate(t);
    const auto& last = keys.back();
    const auto& before = keys[keys.size() - 2];
    const float slope = (last.value - before.value) / (last.time - before.time);
    return last.value + slope * (t - last.time);
}

int32_t WorldCurves::Scaled(int32_t amount, float factor) {
    // The small deduction absorbs float noise: 12.00005 gives 12, while 12.3 gives 13.
    const float v = std::ceil(float(amount) * factor - 1e-4f);
    if (!std::isfinite(v)) return 1;
    return int32_t(std::clamp(v, 1.0f, 1.0e9f));
}
