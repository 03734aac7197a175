/*
 * Checks how a per-world curve is read, how an amount is scaled by a factor, and whether the
 * curves in the Const asset behave. The first two tests call WorldCurves with curves and numbers
 * made up here. The last one installs prefs and registers both sets of types, loads the real asset
 * into a runtime and reads it through WorldScale.
 */
#include "game/core/world_curves.h"

#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "engine/content/content.h"
#include "engine/core/runtime.h"
#include "engine/engine_types.h"
#include "engine/prefs/pref_store.h"
#include "engine/prefs/prefs.h"
#include "game/core/const.h"
#include "game/core/world_scale.h"
#include "game/game_types.h"

namespace {

using Tarvex::Constants::Const;

// The last segment of grow climbs 0.9 over 8 worlds, so world 17, 8 past the last key, reads 2.0 +
// 0.9 = 2.9. Below the first key the value is held instead: world -3 reads 1.
TEST(WorldCurves, ReadExactlyAtKeysAndGoOnAlongTheLastSegmentPastThem) {
    const engine::AnimationCurve grow({{0, 1}, {1, 1.1f}, {9, 2.0f}});
    const engine::AnimationCurve single({{0, 3}});
    struct Case {
        const char* name;
        const engine::AnimationCurve& curve;
        int32_t world;
        float fallback, expected;
    };
    const engine::AnimationCurve none;
    const Case cases[] = {
        {"no keys keeps the fallback", none, 7, 7, 7},
        {"a key", grow, 1, 0, 1.1f},
        {"the last key", grow, 9, 0, 2.0f},
        {"past the last key", grow, 17, 0, 2.0f + 0.9f},
        {"a world before the first", grow, -3, 0, 1},
        {"one key holds everywhere", single, 40, 0, 3},
    };
    for (const Case& c : cases)
        EXPECT_NEAR(WorldCurves::At(c.curve, c.world, c.fallback), c.expected, 1e-4f) << c.name;
}

TEST(WorldCurves, ScaledAmountsRoundUpWithoutFloatNoiseAndAreNeverFree) {
    // The product is rounded up and kept within 1 and 1,000,000,000: 3 x 1.25 = 3.75 gives 4. As a
    // float, 1.1f is slightly more than 1.1, so a bare ceiling of the exact product with 20 would
    // give 23, not 22.
    const std::tuple<int32_t, float, int32_t> cases[] = {
        {20, 1.1f, 22}, {7, 1.0f, 7}, {3, 1.25f, 4}, {0, 2.0f, 1}, {10, 0.0f, 1}, {5, 1e30f, 1'000'000'000},
    };
    for (auto [amount, factor, expected] : cases)
        EXPECT_EQ(WorldCurves::Scaled(amount, factor), expected) << amount << " x " << factor;
}

// The game's own curves: the tutorial world plays by the first world's rules, and no world asks
// less or pays less than the one before it.
TEST(WorldCurves, TheGamesCurvesLeaveTheFirstWorldAloneAndNeverFall) {
    auto store = engine::PrefStore::Open(std::string(engine::PrefStore::kMemoryPath));
    engine::Prefs::Install(store.get());
    engine::RegisterEngineTypes();
    RegisterGameTypes();
    engine::Runtime rt;
    rt.AddSystem<engine::Content>("content");
    engine::Content::Current().LoadAsset<Const>("Const");
    ASSERT_NE(Const::Worlds(), nullptr);
    // World 0 has to read as no change: 0 for the first two, 1 for the three factors.
    EXPECT_FLOAT_EQ(WorldScale::EnemyHealthWorlds(0), 0);
    EXPECT_FLOAT_EQ(WorldScale::KillRewardBonus(0), 0);
    EXPECT_FLOAT_EQ(WorldScale::SiteCostFactor(0), 1);
    EXPECT_FLOAT_EQ(WorldScale::LabPriceFactor(0), 1);
    EXPECT_FLOAT_EQ(WorldScale::MarketPayFactor(0), 1);
    float (*const curves[])(int32_t) = {WorldScale::EnemyHealthWorlds, WorldScale::KillRewardBonus,
                                        WorldScale::SiteCostFactor, WorldScale::LabPriceFactor,
                                        WorldScale::MarketPayFactor};
    for (size_t c = 0; c < std::size(curves); ++c)
        for (int32_t w = 1; w <= 40; ++w)
            EXPECT_GE(curves[c](w), curves[c](w - 1)) << "curve " << c << ", world " << w;
    // The loop above passes on a flat curve too, so a real rise is asked for here.
    EXPECT_GT(WorldScale::SiteCostFactor(9), WorldScale::SiteCostFactor(1))
        << "later worlds take longer to build";
    engine::Prefs::Install(nullptr);
}

}  // namespace
