/*
 * Sets towers and enemies at chosen spots and checks how each kind of tower fights: melee towers
 * hold walkers and strike them, archers shoot at the place where a target stood, and cannons burst
 * over a neighbourhood. Blows and arrows are set off by calling AnimDealDamage and AnimOnFire
 * directly, so these tests do not hang on animation timing, while the cannon fires on its own
 * interval. After something is moved or placed, a few frames have to pass before the towers know
 * who is in range.
 */
#include <gtest/gtest.h>

#include <set>

#include "battle_fixture.h"
#include "engine/physics/collider.h"
#include "game/battle/cannon_tower.h"
#include "game/battle/melee_tower.h"
#include "game/battle/melee_trail.h"
#include "game/battle/projectile.h"
#include "game/battle/ranged_tower.h"
#include "game/world/health.h"

namespace battle_test {
namespace {

// A test begins with a wave prepared but not started, so its three enemies can be used as standing
// targets.
class TowerTest : public BattleFixture {
protected:
    void SetUp() override { Start(); }

    // A prepared enemy put down at a spot, attackable and standing still.
    TD::Enemy* StandAt(size_t i, glm::vec3 at) {
        TD::Enemy* e = Enemy(i);
        // Towers pass over enemies without this flag. Nothing here starts the enemy walking; a
        // test that wants that calls Begin itself.
        e->IsAttackable = true;
        e->transform().SetPosition(at);
        return e;
    }
    // Lists the shots in the air; one that has landed is no longer found.
    std::vector<TD::Projectile*> Shots() { return rt.ActiveScene().FindObjectsOfType<TD::Projectile>(); }
    float HP(const TD::Enemy& e) const { return e.Health->CurrentHP(); }
};

TEST_F(TowerTest, MeleeTowerBlocksAsManyAsItCanAndTheRestWalkPast) {
    auto* melee = dynamic_cast<TD::MeleeTower*>(PlaceTower(0, {8, 0, 0}));
    ASSERT_EQ(melee->EnemyBlockCount, 2);
    Arena()->StartWave();
    auto* third = Enemy(2);
    // The tower stands at x = 8 and can hold two, so the third enemy reaching x = 10 shows that it
    // was let through.
    ASSERT_TRUE(Until([&] { return third->transform().Position().x > 10; }, 15));
    EXPECT_TRUE(melee->IsFighting());
    EXPECT_EQ(melee->BlockedCount(), 2u);
    for (size_t i = 0; i < 2; ++i) {
        EXPECT_TRUE(Enemy(i)->IsFighting());
        EXPECT_LT(Enemy(i)->transform().Position().x, 8.0f) << "held before the tower";
    }
    EXPECT_FALSE(third->IsFighting());
    const glm::vec3 held = Enemy(0)->transform().Position();
    Seconds(0.5f);
    EXPECT_EQ(Enemy(0)->transform().Position(), held);
}

// Before the road's first marked waypoint no blow can hurt a walker, so a melee tower standing
// there would hold its walkers for good and the wave would never end: they walk through.
TEST_F(TowerTest, AMeleeTowerBeforeTheAttackableRoadHoldsNoOne) {
    auto* melee = dynamic_cast<TD::MeleeTower*>(PlaceTower(0, {0.5f, 0, 0}));
    Arena()->StartWave();
    // Past x = 4 the walker has left the tower at x = 0.5 behind. By then it has also become
    // attackable, which rules out that it passed only because it could never be fought.
    ASSERT_TRUE(Until([&] { return Enemy(0)->transform().Position().x > 4; }, 15)) << "held for good";
    EXPECT_TRUE(Enemy(0)->IsAttackable);
    EXPECT_FALSE(melee->IsFighting());
    EXPECT_EQ(melee->BlockedCount(), 0u);
}

TEST_F(TowerTest, MeleeBlowsStrikeEveryBlockedEnemyAndFireTrailsComeEveryOtherBlowFromLevelOne) {
    auto* melee = dynamic_cast<TD::MeleeTower*>(PlaceTower(0, {8, 0, 0}));
    TD::Enemy* a = StandAt(0, {7.5f, 0, 0});
    TD::Enemy* b = StandAt(1, {8.5f, 0, 0});
    Frame(3);
    ASSERT_EQ(melee->BlockedCount(), 2u);
    const float hp = HP(*a);
    melee->AnimDealDamage();
    EXPECT_FLOAT_EQ(HP(*a), hp - 1);
    EXPECT_FLOAT_EQ(HP(*b), hp - 1);
    EXPECT_TRUE(rt.ActiveScene().FindObjectsOfType<TD::MeleeTrail>().empty()) << "no trail at level 0";

    melee->UpgradeTower();
    // No frame passes between the blows, so earlier trails are still there and each entry is a
    // running total. Counted from the upgrade, blows one and three add a trail, two and four do
    // not.
    std::vector<size_t> trails;
    for (int blow = 0; blow < 4; ++blow) {
        // Refills both enemies before each blow, so that neither dies and both stay blocked.
        a->Health->ResetHP(100);
        b->Health->ResetHP(100);
        melee->AnimDealDamage();
        trails.push_back(rt.ActiveScene().FindObjectsOfType<TD::MeleeTrail>().size());
    }
    EXPECT_EQ(trails, (std::vector<size_t>{1, 1, 2, 2})) << "first, third, fifth … blow";
}

TEST_F(TowerTest, KnockedOutMeleeTowerReleasesItsEnemiesAndComesBackAfterTheWave) {
    auto* melee = dynamic_cast<TD::MeleeTower*>(PlaceTower(0, {8, 0, 0}));
    TD::Enemy* a = StandAt(0, {7.5f, 0, 0});
    TD::Enemy* b = StandAt(1, {8.5f, 0, 0});
    // Sets both walking, so that their release can be seen later as movement.
    a->Begin();
    b->Begin();
    Frame(3);
    ASSERT_EQ(melee->BlockedCount(), 2u);
    for (int i = 0; i < 4; ++i) a->AnimDealDamage();  // 4 hit points, 1 a blow
    EXPECT_TRUE(melee->IsDead());
    // The tower is shrunk to nothing but not destroyed: the same object comes back after the wave.
    EXPECT_EQ(melee->transform().LocalScale(), glm::vec3(0.0f));
    EXPECT_EQ(melee->BlockedCount(), 0u);
    for (TD::Enemy* e : {a, b}) {
        EXPECT_FALSE(e->IsFighting());
        EXPECT_FLOAT_EQ(e->Speed, TD::Enemy::RESUME_SPEED);
    }
    const glm::vec3 was = a->transform().Position();
    // At the resumed speed of 2, half a second makes 1 unit.
    Seconds(0.5f);
    EXPECT_NEAR(glm::distance(a->transform().Position(), was), 1.0f, 0.05f) << "walks on at speed 2";
    // Dead, it blocks nobody.
    TD::Enemy* c = StandAt(2, {8, 0, 0});
    Frame(3);
    EXPECT_FALSE(c->IsFighting());

    // Raised by hand, as no wave runs here. The tower must still be down after 0.9 seconds and
    // back up after 0.9 + 0.5 = 1.4.
    TD::TowerDefense::WaveEndEvent.Raise();
    Seconds(0.9f);
    EXPECT_TRUE(melee->IsDead());
    Seconds(0.5f);
    EXPECT_FALSE(melee->IsDead());
    EXPECT_NEAR(melee->transform().LocalScale().x, 1.0f, 1e-4f);
    EXPECT_FLOAT_EQ(melee->Health->CurrentHP(), melee->Health->MaxHP());
}

TEST_F(TowerTest, ArrowLandsWhereTheTargetStoodWhenFired) {
    auto* archer = dynamic_cast<TD::RangedTower*>(PlaceTower(1, {10, 0, 4}));
    Arena()->StartWave();
    TD::Enemy* e = Enemy(0);
    ASSERT_TRUE(Until([&] { return archer->IsFighting(); }, 10));
    EXPECT_EQ(archer->CurrentTarget(), e);
    // Copied before the shot, because the enemy keeps walking while the arrow flies to this point.
    const glm::vec3 aimed = e->transform().Position();
    const float hp = HP(*e);
    archer->AnimOnFire();
    ASSERT_EQ(Shots().size(), 1u);
    TD::Projectile* arrow = Shots()[0];
    EXPECT_EQ(arrow->transform().Position(), archer->ProjectileSpawnPos->Position());
    EXPECT_EQ(arrow->TargetPos(), aimed);
    // 0.68 and then 0.04 seconds bracket the landing: the arrow is still in the air at the first
    // check and gone at 0.72.
    Seconds(0.68f);
    ASSERT_EQ(Shots().size(), 1u);
    EXPECT_NEAR(arrow->transform().Position().x, aimed.x, 0.2f);
    Seconds(0.04f);
    EXPECT_TRUE(Shots().empty()) << "landed";
    // The hit counts for the enemy aimed at, even though it has left the spot where the arrow came
    // down.
    EXPECT_FLOAT_EQ(HP(*e), hp - 1);
    EXPECT_GT(e->transform().Position().x, aimed.x + 2) << "it walked on; the arrow did not follow";
}

TEST_F(TowerTest, OnlyALevelTwoArcherSetsEnemiesOnFire) {
    // Level 2 has to come last: the same enemy serves all three rounds, and a burn from an earlier
    // one would spoil the next check.
    for (int towerLevel : {0, 1, 2}) {
        SCOPED_TRACE(towerLevel);
        auto* archer = dynamic_cast<TD::RangedTower*>(PlaceTower(1, {10, 0, 4}, towerLevel));
        TD::Enemy* e = StandAt(0, {10, 0, 0});
        // Enough hit points to outlast the arrows of all rounds.
        e->Health->ResetHP(10);
        Frame(3);
        ASSERT_EQ(archer->CurrentTarget(), e);
        archer->AnimOnFire();
        Seconds(0.8f);
        EXPECT_EQ(e->IsBurning(), towerLevel == 2);
        // Removes the archer, so that the next round's tower is the only one shooting.
        engine::Destroy(&archer->gameObject());
        Frame();
    }
}

TEST_F(TowerTest, ArcherShootsTheNextEnemyInRangeOrStops) {
    auto* archer = dynamic_cast<TD::RangedTower*>(PlaceTower(1, {10, 0, 4}));
    TD::Enemy* a = StandAt(0, {9, 0, 0});
    TD::Enemy* b = StandAt(1, {11, 0, 0});
    Frame(3);
    ASSERT_EQ(archer->CurrentTarget(), a);
    a->transform().SetPosition({40, 0, 0});  // out of range before the shot
    Frame(3);
    // The target is settled at the moment of the shot: a has left the range, so the arrow goes to
    // b.
    archer->AnimOnFire();
    ASSERT_EQ(Shots().size(), 1u);
    EXPECT_EQ(Shots()[0]->Target(), b);
    b->transform().SetPosition({40, 0, 0});
    Frame(3);
    // Outlasts the first arrow's flight of about 0.7 seconds, so an empty list below can only mean
    // that the second call shot nothing.
    Seconds(0.8f);
    archer->AnimOnFire();
    EXPECT_FALSE(archer->IsFighting());
    EXPECT_TRUE(Shots().empty());
}

TEST_F(TowerTest, EnemiesNotYetAttackableAreNoTarget) {
    auto* archer = dynamic_cast<TD::RangedTower*>(PlaceTower(1, {0, 0, 2}));
    TD::Enemy* e = Enemy(0);  // waiting at x = -1, inside the range
    Frame(3);
    // Enemies that may not be attacked yet still count as in range; they are only passed over as
    // targets.
    EXPECT_EQ(archer->EnemiesInRangeCount(), 2u) << "the two nearest waiting enemies";
    EXPECT_EQ(archer->CurrentTarget(), nullptr);
    EXPECT_FALSE(archer->IsFighting());
    // The flag alone makes the enemy a target one frame later, without its having to enter the
    // range again.
    e->IsAttackable = true;
    Frame();
    EXPECT_EQ(archer->CurrentTarget(), e);
}

TEST_F(TowerTest, CannonFiresAfterHalfASecondThenOnItsIntervalAndBurstsOverANeighbourhood) {
    auto* cannon = dynamic_cast<TD::CannonTower*>(PlaceTower(2, {10, 0, 4}));
    TD::Enemy* a = StandAt(0, {10, 0, 0});
    TD::Enemy* b = StandAt(1, {10.8f, 0, 0.5f});
    TD::Enemy* far = StandAt(2, {13.5f, 0, 0});
    const float hp = HP(*a);
    // A shell in the air that was not the frame before was just fired (the pool hands out the
    // same shell again once it has landed).
    std::set<TD::Projectile*> flying;
    std::vector<double> fired;
    const double start = engine::Time::timeAsDouble();
    // Long enough for the shots at 0.5 and 2.5 seconds, and too short for a third one 2 seconds
    // later.
    while (engine::Time::timeAsDouble() - start < 2.7) {
        Frame();
        std::set<TD::Projectile*> now;
        for (TD::Projectile* p : Shots())
            if (now.insert(p).second && !flying.contains(p))
                fired.push_back(engine::Time::timeAsDouble() - start);
        flying = std::move(now);
    }
    ASSERT_EQ(fired.size(), 2u);
    EXPECT_NEAR(fired[0], 0.5, 0.05);
    EXPECT_NEAR(fired[1], 2.5, 0.05);
    // The loss of 2 is the first shell's alone, as the second left shortly before the loop ended
    // and is still flying. b stands about 0.94 from a and is caught; far, 3.5 away, is not.
    EXPECT_FLOAT_EQ(HP(*a), hp - 2) << "the first shell burst on it";
    EXPECT_FLOAT_EQ(HP(*b), hp - 2) << "and on its neighbour";
    EXPECT_FLOAT_EQ(HP(*far), hp);
    EXPECT_TRUE(cannon->IsFighting());
    // The wave's end silences it, whatever still stands in range.
    for (TD::Enemy* e : {a, b, far}) e->IsAttackable = false;
    TD::TowerDefense::WaveEndEvent.Raise();
    // Longer than the firing interval of 2 seconds, so a cannon still active would have fired
    // again.
    Seconds(2.5f);
    EXPECT_FALSE(cannon->IsFighting());
    EXPECT_TRUE(Shots().empty());
}

TEST_F(TowerTest, FrostShellsSlowEveryEnemyTheyBurstOver) {
    auto* cannon = dynamic_cast<TD::CannonTower*>(PlaceTower(2, {10, 0, 4}, 2));
    EXPECT_FLOAT_EQ(cannon->FireInterval, 1.0f);
    TD::Enemy* a = StandAt(0, {10, 0, 0});
    // Read before the first shell leaves. The 1.3 seconds below cover the half-second delay and
    // the flight.
    const float speed = a->Speed;
    Seconds(1.3f);
    EXPECT_FLOAT_EQ(a->Speed, speed / 2);
}

TEST_F(TowerTest, UpgradesStrengthenEachKindAndStopAtLevelTwo) {
    auto* melee = dynamic_cast<TD::MeleeTower*>(PlaceTower(0, {5, 0, 0}));
    melee->UpgradeTower();
    EXPECT_EQ(melee->EnemyBlockCount, 2 + 2);
    EXPECT_FLOAT_EQ(melee->Health->MaxHP(), 4 + 8);
    EXPECT_TRUE(melee->Level1Objects[0]->ActiveSelf());
    melee->UpgradeTower();
    // The increments add up: 2 at the start, 2 from level 1 and 4 from level 2 make 8.
    EXPECT_EQ(melee->EnemyBlockCount, 2 + 2 + 4) << "an upgrade keeps the level-1 increment";
    EXPECT_FALSE(melee->Level1Objects[0]->ActiveSelf());
    EXPECT_TRUE(melee->Level2Objects[0]->ActiveSelf());

    auto* archer = dynamic_cast<TD::RangedTower*>(PlaceTower(1, {6, 0, 4}));
    // The third call is one too many and must leave the tower at level 2.
    for (int i = 0; i < 3; ++i) archer->UpgradeTower();
    EXPECT_EQ(archer->TowerLevel, 2);

    auto* cannon = dynamic_cast<TD::CannonTower*>(PlaceTower(2, {12, 0, 4}));
    // Taken before the upgrade swaps the model, to show that the same gunner is moved under the
    // new barrel.
    engine::Transform* gunner = cannon->OperatorUnit.Get();
    cannon->UpgradeTower();
    EXPECT_FLOAT_EQ(cannon->FireInterval, 1.5f);
    EXPECT_EQ(cannon->RotationTransform->gameObject().Name(), "Barrel");
    EXPECT_TRUE(cannon->RotationTransform->IsChildOf(cannon->Lvl1Model->transform()));
    EXPECT_EQ(gunner->Parent(), cannon->RotationTransform.Get()) << "the gunner turns with the barrel";
    EXPECT_FALSE(cannon->Lvl0Model->ActiveSelf());
    EXPECT_FALSE(cannon->Lvl0Model2->ActiveSelf());
}

TEST_F(TowerTest, AProjectileOutlivesItsOwnerAndItsTarget) {
    // A level-2 archer would normally set its target on fire, so the missing burn below shows that
    // the effect is looked up from the owner at landing.
    auto* archer = dynamic_cast<TD::RangedTower*>(PlaceTower(1, {10, 0, 4}, 2));
    TD::Enemy* a = StandAt(0, {10, 0, 0});
    TD::Enemy* b = StandAt(1, {11, 0, 0});
    Frame(3);
    archer->AnimOnFire();
    ASSERT_EQ(Shots().size(), 1u);
    engine::Destroy(&archer->gameObject());
    Frame();
    EXPECT_EQ(Shots()[0]->Owner(), nullptr);
    const float hp = HP(*a);
    Seconds(0.8f);
    EXPECT_FLOAT_EQ(HP(*a), hp - 1);
    EXPECT_FALSE(a->IsBurning()) << "an owner gone reads as no level-2 owner";

    auto* second = dynamic_cast<TD::RangedTower*>(PlaceTower(1, {10, 0, 4}));
    Frame(3);
    ASSERT_EQ(second->CurrentTarget(), a);
    second->AnimOnFire();
    // Kills the target while the arrow is on its way; the arrow must still finish its flight and
    // disappear.
    a->TakeDamage(1000);
    Frame();
    Seconds(0.8f);
    EXPECT_TRUE(Shots().empty()) << "a shot at a dead enemy lands and goes";
    // hp was read from a before its first hit. Both enemies begin the wave alike, so b still
    // having that value means that nothing struck it.
    EXPECT_EQ(HP(*b), hp);
}

TEST_F(TowerTest, AShotWithNothingToAimAtRemovesItself) {
    auto* archer = dynamic_cast<TD::RangedTower*>(PlaceTower(1, {10, 0, 4}));
    // With no target the call returns null and logs a message, and a frame later no shot is left
    // in the scene.
    EXPECT_EQ(TD::Projectile::Fire(archer->Projectile, nullptr, *archer), nullptr);
    EXPECT_TRUE(log.Contains("How did I manage to attack nothing?!"));
    Frame();
    EXPECT_TRUE(Shots().empty());
}

}  // namespace
}  // namespace battle_test
