/*
 * Checks hit points, the bar that displays them and the delayed loot drop, in the headless world
 * of the harvest fixture. Damage and resets go through Health, which announces each one, and the
 * bar turns the remaining share into a fill amount and its own visibility. The loot test instead
 * counts pickables frame by frame and then compares the resource total.
 */
#include "game/world/health.h"

#include <gtest/gtest.h>

#include <memory>

#include "engine/core/runtime.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "game/world/harvest_fixture.h"
#include "game/world/health_bar.h"
#include "game/world/loot_spawner.h"

namespace {

using harvest_test::HarvestFixture;

// The bar is a child of the unit. Its canvas group sits on the bar's own object and is not wired,
// unlike the health and the fill image.
class HealthTest : public HarvestFixture {
protected:
    HealthTest() {
        engine::GameObject* unit = rt.ActiveScene().CreateObject("Unit");
        health = unit->AddComponent<Health>();
        engine::GameObject* bar = rt.ActiveScene().CreateObject("Bar", &unit->transform());
        group = bar->AddComponent<engine::CanvasGroup>();
        fill = rt.ActiveScene().CreateObject("Fill", &bar->transform())->AddComponent<engine::Image>();
        // Wired before it wakes, as content does.
        auto healthBar = std::make_unique<HealthBar>();
        healthBar->Health = health;
        healthBar->Foreground = fill;
        bar->AddComponent(std::move(healthBar));
    }

    Health* health = nullptr;
    engine::CanvasGroup* group = nullptr;
    engine::Image* fill = nullptr;
};

TEST_F(HealthTest, DamageCountsDownPastZeroAndTheBarShowsOnlyInBetween) {
    EXPECT_FLOAT_EQ(group->alpha(), 0) << "hidden from the start";
    int changes = 0;
    auto sub = health->HealthChanged.Subscribe([&] { ++changes; });
    health->ResetHP(4);
    struct Step {
        float damage;
        float left;
        float alpha;
    };
    // Hit points are not clamped: 4 - 0 - 1 - 2.5 - 0.5 - 2 = -2, which fills the bar to -2 / 4 =
    // -0.5. The bar is hidden at exactly 4 and exactly 0.
    const Step steps[] = {{0, 4, 0}, {1, 3, 1}, {2.5f, 0.5f, 1}, {0.5f, 0, 0}, {2, -2, 1}};
    for (const Step& s : steps) {
        SCOPED_TRACE(s.damage);
        EXPECT_FLOAT_EQ(health->Damage(s.damage), s.left);
        EXPECT_FLOAT_EQ(group->alpha(), s.alpha);
    }
    EXPECT_FLOAT_EQ(fill->FillAmount, -0.5f);
    // One change for the reset and five for the blows; the blow of 0 is announced too.
    EXPECT_EQ(changes, 6);

    // Revival: back to the maximum, bar hidden again.
    health->ResetHP();
    // A reset without an argument reuses the maximum of 4 given earlier.
    EXPECT_FLOAT_EQ(health->CurrentHP(), 4);
    EXPECT_FLOAT_EQ(fill->FillAmount, 1);
    EXPECT_FLOAT_EQ(group->alpha(), 0);
}

// With a maximum of 0 the share would be -1 / 0, so the bar has to treat this case apart and give
// a finite 0.
TEST_F(HealthTest, AUnitWithoutAMaximumReadsAsEmpty) {
    health->ResetHP(0);
    health->Damage(1);
    EXPECT_FLOAT_EQ(fill->FillAmount, 0);
    EXPECT_FLOAT_EQ(group->alpha(), 0);
}

TEST_F(HealthTest, LootComesHalfASecondLaterOneGemAtATime) {
    Resource& gems = Asset("Gem");
    const int before = gems.Count;
    auto* loot = rt.ActiveScene().CreateObject("Chest")->AddComponent<LootSpawner>();
    loot->transform().SetPosition({0, 0, 4});
    loot->Spawn(5, {0, 1, 0});
    // 27 frames, just short of the 30 that make half a second. The 12 after them reach frame 39,
    // enough for the delay and five gems at one per frame.
    Seconds(0.45f);
    EXPECT_EQ(FlyingItems("PickableGem"), 0);
    Frames(12);  // the 0.01 s gaps are shorter than a frame: one gem per frame
    EXPECT_EQ(FlyingItems("PickableGem"), 5);
    for (const Pickable* p : rt.ActiveScene().FindObjectsOfType<Pickable>())
        EXPECT_FLOAT_EQ(p->MoveSpeed, LootSpawner::ITEM_SPEED);
    Seconds(3);
    EXPECT_EQ(FlyingItems("PickableGem"), 0);
    // Compared with the earlier count, because the asset may not start at zero.
    EXPECT_EQ(gems.Count - before, 5);
}

}  // namespace
