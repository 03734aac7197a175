/*
 * Puts enemies and towers at chosen spots, moves them by hand and steps a few frames, then checks
 * which enemies a tower lists, targets or blocks. The fixture's battle is started before each
 * test, and its enemies are reused by index in wave order. Most checks follow a Frame call,
 * because a moved body is noticed only when the battle updates. The last test turns to the physics
 * world, which holds an enemy only while the player is near.
 */
#include <gtest/gtest.h>

#include <vector>

#include "battle_fixture.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics.h"
#include "game/battle/melee_tower.h"
#include "game/battle/melee_trail.h"
#include "game/battle/ranged_tower.h"
#include "game/core/game_layers.h"
#include "game/world/health.h"

namespace battle_test {
namespace {

// Towers, trails and the player's reach finding enemies through the arena's grid. The test
// archer stands at (10, 0, 4) with a range of 5; a waiting enemy's body is a ball of 0.4.
class EnemyGridTest : public BattleFixture {
protected:
    // Tests that put enemies on the line z = 0 near x = 10 have them about 4 away, inside the
    // range of 5.
    static constexpr glm::vec3 kArcher{10, 0, 4};

    // The wave's three enemies, grown to their full size.
    void SetUp() override {
        Start();
        Seconds(0.6f);
    }
    // Setting IsAttackable by hand spares the walk to the first marked waypoint, before which
    // damage is ignored. Begin isn't called, so the enemy waits where it is put.
    TD::Enemy* StandAt(size_t i, glm::vec3 at) {
        TD::Enemy* e = Enemy(i);
        e->IsAttackable = true;
        e->transform().SetPosition(at);
        return e;
    }
    // A separate spot for each index, at x = 40, 43 and 46, at least 30 from the archer.
    static glm::vec3 Away(size_t i) { return {40.0f + 3.0f * float(i), 0, 0}; }
    TD::RangedTower* Archer() { return dynamic_cast<TD::RangedTower*>(PlaceTower(1, kArcher)); }
    int EnemiesFoundBy(const glm::vec3& at, float radius) {
        std::vector<engine::Collider*> hits;
        return engine::Physics::OverlapSphere(at, radius, 1u << GameLayers::EnemyUnit, hits);
    }
};

TEST_F(EnemyGridTest, RangeListsEnemiesInTheOrderTheyCameAndStopsWhenTheLastLeaves) {
    TD::RangedTower* archer = Archer();
    TD::Enemy* a = StandAt(0, Away(0));
    TD::Enemy* b = StandAt(1, Away(1));
    Frame(2);
    EXPECT_EQ(archer->EnemiesInRangeCount(), 0u);
    EXPECT_FALSE(archer->IsFighting());

    // b, the second of the wave, enters first, so a target chosen by wave order instead of arrival
    // would show up here.
    b->transform().SetPosition({10, 0, 0});
    Frame(2);
    EXPECT_EQ(archer->CurrentTarget(), b);
    EXPECT_TRUE(archer->IsFighting());
    a->transform().SetPosition({11, 0, 0});
    Frame(2);
    EXPECT_EQ(archer->EnemiesInRangeCount(), 2u);
    EXPECT_EQ(archer->CurrentTarget(), b) << "the first to come stays the target";

    b->transform().SetPosition(Away(1));
    Frame(2);
    EXPECT_EQ(archer->CurrentTarget(), a);
    EXPECT_TRUE(archer->IsFighting());
    a->transform().SetPosition(Away(0));
    Frame(2);
    EXPECT_EQ(archer->EnemiesInRangeCount(), 0u);
    EXPECT_FALSE(archer->IsFighting()) << "the last one leaving ends the fight";
}

TEST_F(EnemyGridTest, ABodyTouchingTheRangeCountsAsInside) {
    TD::RangedTower* archer = Archer();
    TD::Enemy* e = StandAt(0, Away(0));
    struct Case {
        float distance;  // between the range's centre and the body's
        bool inside;
    };
    // The edge lies at 5 + 0.4 = 5.4, so 5.39 is in and 5.41 out. The step back to 5.3 checks that
    // an enemy can enter again with its centre still beyond 5.
    const Case cases[] = {{3, true}, {5.39f, true}, {5.41f, false}, {5.3f, true}, {9, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.distance);
        e->transform().SetPosition(kArcher - glm::vec3(0, 0, c.distance));
        Frame(2);
        EXPECT_EQ(archer->EnemiesInRangeCount(), c.inside ? 1u : 0u);
    }
}

TEST_F(EnemyGridTest, ATowerPlacedAmongEnemiesListsThemOnlyOnceItStands) {
    TD::Enemy* a = StandAt(0, {9, 0, 0});
    StandAt(1, {11, 0, 0});
    Frame(2);
    // Instantiated directly, without PlaceTower, so that the frames before Initialize can be
    // looked at.
    engine::GameObject* g = content->Instantiate("Archer");
    g->transform().SetPosition(kArcher);
    auto* archer = g->GetComponent<TD::RangedTower>();
    Frame(2);
    EXPECT_EQ(archer->EnemiesInRangeCount(), 0u) << "a dragged tower's range is off";
    archer->Initialize(0);
    Frame(2);
    EXPECT_EQ(archer->EnemiesInRangeCount(), 2u);
    // Both enemies are the same distance away, about 4.12, so distance can't decide between them.
    EXPECT_EQ(archer->CurrentTarget(), a) << "the first enemy of the wave, of those inside together";
    EXPECT_TRUE(archer->IsFighting());
}

TEST_F(EnemyGridTest, DeadAndDestroyedEnemiesLeaveTheRangeForGood) {
    TD::RangedTower* archer = Archer();
    TD::Enemy* a = StandAt(0, {9, 0, 0});
    TD::Enemy* b = StandAt(1, {10, 0, 0});
    TD::Enemy* c = StandAt(2, {11, 0, 0});
    Frame(2);
    ASSERT_EQ(archer->EnemiesInRangeCount(), 3u);

    a->TakeDamage(1000);
    // No frame has passed since the blow: the target changes within TakeDamage itself.
    EXPECT_EQ(archer->CurrentTarget(), b);
    Frame(3);
    EXPECT_EQ(archer->EnemiesInRangeCount(), 2u) << "a dead enemy is never listed again";

    // Destroyed without dying first, so the tower must drop it without a death to tell it.
    engine::Destroy(&b->gameObject());
    Frame(2);
    EXPECT_EQ(archer->EnemiesInRangeCount(), 1u);
    EXPECT_EQ(archer->CurrentTarget(), c);
}

// The tower has two places for three enemies, all within 0.4 of it. A place is given on entering,
// so c has to leave and come back to get the one that a frees.
TEST_F(EnemyGridTest, MeleeTowerStopsOnlyEnemiesComingInAndEveryoneInsideOnItsReturn) {
    auto* melee = dynamic_cast<TD::MeleeTower*>(PlaceTower(0, {8, 0, 0}));
    ASSERT_EQ(melee->EnemyBlockCount, 2);
    TD::Enemy* a = StandAt(0, {7.6f, 0, 0});
    TD::Enemy* b = StandAt(1, {8.0f, 0, 0});
    TD::Enemy* c = StandAt(2, {8.4f, 0, 0});
    Frame(2);
    EXPECT_TRUE(a->IsFighting());
    EXPECT_TRUE(b->IsFighting());
    EXPECT_FALSE(c->IsFighting()) << "no third place";

    a->TakeDamage(1000);
    Frame(2);
    EXPECT_EQ(melee->BlockedCount(), 1u);
    EXPECT_FALSE(c->IsFighting()) << "a place freed up, but c came in while the tower was full";
    c->transform().SetPosition(Away(2));
    Frame(2);
    c->transform().SetPosition({8.4f, 0, 0});
    Frame(2);
    EXPECT_TRUE(c->IsFighting()) << "coming in again, it is stopped";

    for (int i = 0; i < 4; ++i) b->AnimDealDamage();  // 4 hit points, 1 a blow
    ASSERT_TRUE(melee->IsDead());
    EXPECT_FALSE(c->IsFighting());
    // The wave's end brings the fallen tower back after a delay, which the 1.5 seconds outlast.
    TD::TowerDefense::WaveEndEvent.Raise();
    Seconds(1.5f);
    ASSERT_FALSE(melee->IsDead());
    // With a dead, b and c are the two left standing in it. Here being inside is enough; neither
    // has to come in again.
    EXPECT_EQ(melee->BlockedCount(), 2u) << "back, it stops those standing in it";
}

// The trail starts at the tower and slides five units towards the first enemy it holds.
TEST_F(EnemyGridTest, FireTrailRunsFromTheTowerBurningEachEnemyItMeetsOnce) {
    auto* melee = dynamic_cast<TD::MeleeTower*>(PlaceTower(0, {8, 0, 0}, 1));
    // The trail runs from x = 8 to x = 3 along z = 0. It crosses held at 6.7 and behind at 4.5,
    // and passes aside, 3 off the line.
    TD::Enemy* held = StandAt(0, {6.7f, 0, 0});
    TD::Enemy* behind = StandAt(1, {4.5f, 0, 0});
    TD::Enemy* aside = StandAt(2, {6, 0, 3});
    // Ten hit points keep them alive through the blow and the burn, so the losses can be read
    // exactly.
    for (TD::Enemy* e : {held, behind, aside}) e->Health->ResetHP(10);
    Frame(2);
    ASSERT_TRUE(melee->Blocks(*held));
    ASSERT_FALSE(melee->Blocks(*behind));

    melee->AnimDealDamage();
    const auto trails = rt.ActiveScene().FindObjectsOfType<TD::MeleeTrail>();
    ASSERT_EQ(trails.size(), 1u);
    Frame();
    EXPECT_LT(glm::distance(trails[0]->transform().Position(), glm::vec3(8, 0, 0)), 0.2f)
        << "the trail starts at the tower";
    Seconds(1.0f);
    // 10 - 1 - 0.5 = 8.5. The trail overlaps an enemy for several frames, so a burn on each frame
    // would take more.
    EXPECT_FLOAT_EQ(held->Health->CurrentHP(), 10 - 1 - 0.5f) << "the blow, then one burn";
    EXPECT_FLOAT_EQ(behind->Health->CurrentHP(), 10 - 0.5f);
    EXPECT_FLOAT_EQ(aside->Health->CurrentHP(), 10);
}

// The player's weapon and its reach test are physics queries: an enemy beside the player must be
// in the physics world, and the crowd far away must not weigh on it.
TEST_F(EnemyGridTest, OnlyEnemiesNearThePlayerAreInThePhysicsWorld) {
    TD::Enemy* e = StandAt(0, {10, 0, 0});
    Frame(2);
    EXPECT_EQ(EnemiesFoundBy({10, 0, 0}, 1), 0);
    // The player now stands 1.5 from the enemy, which itself hasn't moved; only the player's
    // distance changes the answer.
    player->transform().SetPosition({10, 0, -1.5f});
    Frame(2);
    std::vector<engine::Collider*> hits;
    // An ASSERT, because hits[0] is read next and needs exactly one hit.
    ASSERT_EQ(
        engine::Physics::OverlapSphere(player->transform().Position(), PlayerController::REACH_RADIUS + 1,
                                       1u << GameLayers::EnemyUnit, hits),
        1);
    EXPECT_EQ(&hits[0]->gameObject(), &e->gameObject());
    player->transform().SetPosition({0, 0, -30});
    Frame(2);
    EXPECT_EQ(EnemiesFoundBy({10, 0, 0}, 1), 0);
}

}  // namespace
}  // namespace battle_test
