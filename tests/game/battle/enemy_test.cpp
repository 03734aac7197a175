/*
 * Follows single enemies through a battle: walking, being hurt, burning, slowing, dying, arriving
 * and coming back from the pool. Most tests get theirs from Attackable, which starts the battle if
 * needed and walks the first enemy past the marked waypoint, since damage before that point does
 * nothing. They then act on it directly, let game time pass and compare its hit points, speed or
 * the player's coins with values read beforehand. Timed checks sit just before and just after the
 * moment an effect should end.
 */
#include <gtest/gtest.h>

#include "battle_fixture.h"
#include "engine/physics/rigidbody.h"
#include "engine/render/particle_system.h"
#include "engine/ui/text.h"
#include "game/battle/melee_tower.h"
#include "game/battle/waypoint.h"
#include "game/core/storage.h"
#include "game/player/pickable_canvas.h"
#include "game/player/weapon.h"
#include "game/world/health.h"

namespace battle_test {
namespace {

class EnemyTest : public BattleFixture {
protected:
    // Starts the battle only when no level exists yet, so a test may call Start itself to look at
    // the enemies first. Only the first enemy is set walking; the others wait.
    TD::Enemy* Walker() {
        if (!level) Start();
        TD::Enemy* e = Enemy(0);
        e->Begin();
        return e;
    }
    // Walks until it has passed the road's first marked waypoint.
    TD::Enemy* Attackable() {
        TD::Enemy* e = Walker();
        // An EXPECT, since ASSERT can't be used in a function that returns a value. If the five
        // seconds run out, the test fails but still gets the enemy.
        EXPECT_TRUE(Until([&] { return e->IsAttackable; }, 5));
        return e;
    }
    // The player steps up and swings a weapon through the enemy: only near the player is an
    // enemy in the physics world that the weapon's trigger meets.
    void Swing(TD::Enemy& e) {
        // Kept so the player can be put back; left beside the enemy, it would keep it in the
        // physics world.
        const glm::vec3 away = player->transform().Position();
        player->transform().SetPosition(e.transform().Position() + glm::vec3(0, 0, -2));
        // Gives the enemy a frame to join the physics world before the weapon appears.
        Frame();
        // Collider, body and weapon are all set up before Wake, so the object starts complete.
        engine::GameObject* g = Unbuilt("Strike");
        g->AddComponent<engine::SphereCollider>()->IsTrigger = true;
        g->AddComponent<engine::Rigidbody>()->IsKinematic = true;
        g->AddComponent<Weapon>()->BelongsToPlayer = true;
        Wake(g);
        g->transform().SetPosition(e.transform().Position());
        // The frames in which the trigger can meet the enemy; the weapon is destroyed only after
        // them.
        Frame(3);
        engine::Destroy(g);
        player->transform().SetPosition(away);
        Frame();
    }
    float HP(const TD::Enemy& e) const { return e.Health->CurrentHP(); }
};

TEST_F(EnemyTest, CannotBeHurtBeforePassingTheFirstMarkedWaypoint) {
    Start();
    TD::Enemy* waiting = Enemy(1);
    TD::Enemy* e = Walker();
    const float full = HP(*e);
    waiting->TakeDamage(1);
    Swing(*waiting);
    EXPECT_EQ(HP(*waiting), full) << "standing on its spawn point";
    e->TakeDamage(1);
    // Lit too early, the fire must cost nothing either, which the unchanged hit points below
    // confirm.
    e->SetOnFire();
    EXPECT_LT(e->transform().Position().x, 2.0f);
    EXPECT_EQ(HP(*e), full) << "walking towards the first marked waypoint";
    ASSERT_TRUE(Until([&] { return e->IsAttackable; }, 5));
    // The waypoint is at x = 2, and it counts as passed from ARRIVAL_DISTANCE before it.
    EXPECT_GE(e->transform().Position().x, 2.0f - TD::Enemy::ARRIVAL_DISTANCE);
    e->TakeDamage(1);
    EXPECT_FLOAT_EQ(HP(*e), full - 1);
    Swing(*e);
    EXPECT_FLOAT_EQ(HP(*e), full - 2) << "the player's weapon hurts once it is attackable";
}

// What gets through a shield and a runner's dodge, for each kind of hit and whether a melee tower
// holds the walker.
TEST_F(EnemyTest, ShieldsStopAllButBlastsAndRunnersDodgeUnlessHeld) {
    struct Case {
        const char* name;
        float shield, dodge;
        bool held;
        std::vector<std::pair<float, TD::HitKind>> hits;
        float lost, shieldLeft;
    };
    using K = TD::HitKind;
    // Hits land in the order listed. In the fourth case a blast of 4 uses up the shield of 3 and
    // lets 1 through, then the arrow takes 1 more: 2 lost. The free runner loses half of the 4
    // aimed at it.
    const Case cases[] = {
        {"plain walker", 0, 0, false, {{1, K::Direct}, {2, K::Blast}}, 3, 0},
        {"shield stops arrows", 3, 0, false, {{1, K::Direct}, {2, K::Direct}}, 0, 3},
        {"blast wears the shield", 3, 0, false, {{2, K::Blast}}, 0, 1},
        {"blast breaks it and the rest hurts", 3, 0, false, {{4, K::Blast}, {1, K::Direct}}, 2, 0},
        {"runner dodges while free", 0, 0.5f, false, {{2, K::Direct}, {2, K::Blast}}, 2, 0},
        {"held runner takes hits whole", 0, 0.5f, true, {{2, K::Direct}}, 2, 0},
    };
    TD::Enemy* e = Attackable();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Set before Retire and Revive, because the shield left is worked out anew on revival.
        e->ShieldHP = c.shield;
        e->RunDodge = c.dodge;
        // Retired and revived, it takes its shield anew, as a pooled walker of a new wave does.
        e->Retire();
        e->Revive();
        e->Begin();
        // Revival clears this flag, and without it the hits below would do nothing.
        e->IsAttackable = true;
        ASSERT_FLOAT_EQ(e->ShieldLeft(), c.shield) << "the first world's first wave: the shield as authored";
        if (c.held) {
            auto* melee = dynamic_cast<TD::MeleeTower*>(PlaceTower(0, e->transform().Position()));
            ASSERT_NE(melee, nullptr);
            // Held by a direct call, without waiting for the tower to notice it. The tower stays
            // on the road afterwards, which disturbs nothing as this is the last case.
            e->StartFight(*melee);
        }
        const float full = HP(*e);
        for (auto [amount, kind] : c.hits) e->TakeDamage(amount, kind);
        EXPECT_FLOAT_EQ(full - HP(*e), c.lost);
        EXPECT_FLOAT_EQ(e->ShieldLeft(), c.shieldLeft);
    }
}

TEST_F(EnemyTest, WalksTheRoadAtItsSpeed) {
    TD::Enemy* e = Attackable();
    const glm::vec3 from = e->transform().Position();
    Seconds(1);
    // One second passes, so the distance covered along x equals the speed; the tolerance allows
    // for whole frames.
    EXPECT_NEAR(e->transform().Position().x - from.x, e->Speed, 0.1f);
    EXPECT_NEAR(e->transform().Position().z, 0.0f, 1e-3f);
    EXPECT_EQ(e->Target()->gameObject().Name(), "W1");
}

TEST_F(EnemyTest, BurningDealsTwelveTicksAndRestartsWhenLitAgain) {
    TD::Enemy* e = Attackable();
    e->Health->ResetHP(10);
    e->SetOnFire();
    EXPECT_TRUE(e->FirePS->IsPlaying());
    Seconds(1.01f);
    // Four ticks of 0.1 in the first second, a quarter second apart; twelve of them make a fire of
    // 3 seconds.
    EXPECT_NEAR(HP(*e), 10 - 0.4f, 1e-4f);
    e->SetOnFire();  // the count starts over; the flames keep burning
    // 2.9 seconds after relighting the fire still burns, although the first one would have ended
    // at 3 and 3.9 have passed. At 3.1 all twelve new ticks are done: 0.4 + 1.2 = 1.6 lost.
    Seconds(2.9f);
    EXPECT_TRUE(e->IsBurning());
    Seconds(0.2f);
    EXPECT_NEAR(HP(*e), 10 - 0.4f - 1.2f, 1e-4f);
    EXPECT_FALSE(e->IsBurning());
    EXPECT_FALSE(e->FirePS->IsPlaying());
}

TEST_F(EnemyTest, SlowDownsDoNotStack) {
    TD::Enemy* e = Attackable();
    const float speed = e->Speed;
    e->SlowDown();
    EXPECT_FLOAT_EQ(e->Speed, speed / 2);
    Seconds(1);
    e->SlowDown();
    EXPECT_FLOAT_EQ(e->Speed, speed / 2) << "halved from the unslowed speed, not again";
    // 2.9 seconds after the first slow-down but 1.9 after the second, so the speed would be whole
    // again had the second not restarted the clock.
    Seconds(1.9f);
    EXPECT_FLOAT_EQ(e->Speed, speed / 2) << "the second slow restarted the two seconds";
    Seconds(0.2f);
    EXPECT_FLOAT_EQ(e->Speed, speed);
}

TEST_F(EnemyTest, AKillPaysItsRewardPlusTheWorldAndShowsIt) {
    // Set before the battle starts, as the world's number is part of what a kill pays.
    Storage::LevelTotal.Set(3);
    TD::Enemy* e = Attackable();
    const int coins = coin->Count;
    e->TakeDamage(1000);
    EXPECT_EQ(coin->Count, coins + 5);
    // The coins are counted at once, while the label is looked for only after a frame.
    Frame();
    auto labels = rt.ActiveScene().FindObjectsOfType<PickableCanvas>();
    ASSERT_EQ(labels.size(), 1u);
    EXPECT_EQ(labels[0]->CountText->Value, "+5");
}

TEST_F(EnemyTest, ArrivingPaysNothing) {
    TD::Enemy* e = Attackable();
    // Empties when the enemy is gone, which a plain pointer couldn't show.
    engine::Ref<TD::Enemy> ref(e);
    const int coins = coin->Count;
    ASSERT_TRUE(Until([&] { return !ref; }, 10));
    EXPECT_EQ(coin->Count, coins);
    EXPECT_TRUE(rt.ActiveScene().FindObjectsOfType<PickableCanvas>().empty());
}

TEST_F(EnemyTest, DeathIsAnnouncedOnceAndLaterDamageIsIgnored) {
    TD::Enemy* e = Attackable();
    int died = 0, battleDied = 0;
    auto a = e->DiedEvent.Subscribe([&](TD::Enemy&) { ++died; });
    auto b = TD::TowerDefense::EnemyDiedEvent.Subscribe([&](TD::Enemy&) { ++battleDied; });
    e->TakeDamage(1000);
    e->TakeDamage(1000);
    // Die is tried directly as well, since it doesn't pass through TakeDamage.
    e->Die(true);
    EXPECT_EQ(died, 1);
    EXPECT_EQ(battleDied, 1);
    // Two of the wave's three are left, so the repeated deaths took only one off the list.
    EXPECT_EQ(Arena()->AliveEnemies.size(), 2u);
}

// A fallen walker goes back to the arena's pool and the next one taken is it, as new: whoever
// held or heard its last life has let go, and it keeps nothing of its wounds, fire or slow-down.
TEST_F(EnemyTest, AFallenWalkerComesBackFromThePoolAsANewOne) {
    TD::Enemy* e = Attackable();
    // Read before the fire and the slow-down, as the values the revived walker must have again.
    const float fullHP = e->Health->MaxHP();
    const float speed = e->Speed;
    e->SetOnFire();
    e->SlowDown();
    e->TakeDamage(0.5f);  // a punch under way
    // Tied to this life, not to the object: it empties at the death and stays empty when the same
    // object is taken again, while a new Ref works.
    const engine::Ref<TD::Enemy> lastLife(e);
    int heard = 0;
    auto died = e->DiedEvent.Subscribe([&](TD::Enemy&) { ++heard; });
    e->Die(true);
    EXPECT_EQ(heard, 1);
    EXPECT_FALSE(lastLife) << "gone at once, as if destroyed";
    EXPECT_FALSE(e->gameObject().ActiveSelf());

    // Taken at a spot off the road, so the position check can't pass on a place left over from the
    // last life.
    TD::Enemy* again =
        Arena()->TakeEnemy(Arena()->CurrentWave().EnemyPrefab, {1, 0, 3}, glm::quat(1, 0, 0, 0));
    ASSERT_EQ(again, e) << "taken from the pool";
    EXPECT_FALSE(lastLife);
    EXPECT_EQ(engine::Ref<TD::Enemy>(again).Get(), again);
    EXPECT_TRUE(again->gameObject().ActiveSelf());
    EXPECT_EQ(again->transform().Position(), glm::vec3(1, 0, 3));
    EXPECT_EQ(again->transform().LocalScale(), glm::vec3(1));
    EXPECT_FALSE(again->IsDead() || again->IsActive || again->IsAttackable || again->IsFighting());
    EXPECT_FALSE(again->IsBurning() || again->IsSlowed());
    EXPECT_FALSE(again->FirePS->gameObject().ActiveSelf());
    EXPECT_FLOAT_EQ(again->Speed, speed);
    EXPECT_FLOAT_EQ(again->Health->CurrentHP(), fullHP);
    // Longer than the 3 seconds of a fire and the 2 of a slow-down, so a leftover timer of either
    // would show.
    Seconds(3.5f);
    EXPECT_FLOAT_EQ(again->Health->CurrentHP(), fullHP) << "no flame of the last life burns on";
    EXPECT_FLOAT_EQ(again->Speed, speed);
    // The old subscription is still in scope here, yet this second death must not reach it.
    again->Die(true);
    EXPECT_EQ(heard, 1) << "the last life's listeners hear no more";
}

}  // namespace
}  // namespace battle_test
