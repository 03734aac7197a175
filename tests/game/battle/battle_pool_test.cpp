/*
 * Checks that a long battle lives off recycled projectiles and health bars. The constructor builds
 * a square road without an end, sets towers along it and fills it with walkers; Frame then steps
 * the world and replaces the fallen, so the load stays level. The test lets the pool grow for a
 * while, notes how many copies of each template exist, fights on and expects the same numbers.
 * Deaths reach Frame through a counter raised by the arena's static event.
 */
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/content/content.h"
#include "engine/core/game_object.h"
#include "engine/core/random.h"
#include "engine/core/runtime.h"
#include "engine/engine_types.h"
#include "engine/physics/physics.h"
#include "engine/prefs/pref_store.h"
#include "engine/prefs/prefs.h"
#include "engine/tween/tweens.h"
#include "game/battle/enemy.h"
#include "game/battle/enemy_spawn_point.h"
#include "game/battle/tower.h"
#include "game/battle/tower_defense.h"
#include "game/battle/waypoint.h"
#include "game/core/const.h"
#include "game/core/game_layers.h"
#include "game/game_types.h"
#include "game/shared/game_pool.h"
#include "game/shared/template_pool.h"
#include "game/world/health.h"
#include "game/world/health_bar.h"
#include "game/world/level.h"

namespace {

// The templates whose copies are compared; one that is not listed here could grow unnoticed.
const char* const kPooled[] = {"Arrow",           "ArrowSteel",      "ArrowFire",     "CannonBall",
                               "CannonBallHeavy", "CannonBallFrost", "EnemyHealthBar"};

// A steady battle of the game's own templates: walkers with their real hit points go round a
// closed road past archers, cannons and melee towers, and each one that falls is replaced.
class BattlePoolTest : public ::testing::Test {
protected:
    static constexpr float kSide = 14.0f;
    static constexpr int kEnemies = 48;
    static constexpr int kTowers = 16;

    BattlePoolTest() {
        engine::Prefs::Install(store.get());
        engine::RegisterEngineTypes();
        RegisterGameTypes();
        // A fixed seed makes the random spots chosen for replacements repeat from run to run.
        engine::Random::Seed(5);
        rt.AddSystem<engine::Physics>();
        GameLayers::Install();
        engine::Content::LayerByName = [](std::string_view name) {
            return engine::Physics::NameToLayer(name);
        };
        rt.AddSystem<engine::Tweens>();
        content = &rt.AddSystem<engine::Content>("content");
        content->LoadAsset<Tarvex::Constants::Const>("Const");
        rt.ActiveScene().CreateObject("GamePool")->AddComponent<GamePool>();
        Level* level = rt.ActiveScene().CreateObject("World")->AddComponent<Level>();
        rt.Step(kDt);
        // The level is given no arena list, so the arena is added by hand and set as the current
        // one before any tower or walker needs it.
        arena = rt.ActiveScene().CreateObject("Arena")->AddComponent<TD::TowerDefense>();
        level->CurrentTowerDefense = &arena->gameObject();
        BuildRoad();
        const char* kinds[] = {"TowerArcher", "TowerMelee", "TowerCannon", "TowerArcher"};
        // Kind repeats every 4 and level every 3, so 12 towers in a row cover each pairing of the
        // two. Tower 5, for example, is a TowerMelee at level 2.
        for (int i = 0; i < kTowers; ++i) PlaceTower(kinds[i % 4], i, i % 3);
        // Spreads the walkers evenly, 12 to a side: walker 12 gets u = 1, which is the second
        // corner.
        for (int i = 0; i < kEnemies; ++i) Release(4.0f * float(i) / kEnemies);
        // Only counts. Releasing a walker here would add to AliveEnemies while the arena is still
        // reporting a death.
        died = TD::TowerDefense::EnemyDiedEvent.Subscribe([this](TD::Enemy&) { ++deaths; });
    }
    ~BattlePoolTest() override {
        // The event is static and the handler captures this fixture, so it must not stay
        // subscribed once the fixture is gone.
        TD::TowerDefense::EnemyDiedEvent.Clear();
        engine::Prefs::Install(nullptr);
    }

    // Catches up on every death of the step. If two walkers fall in one frame, deaths is two ahead
    // of replaced and two new ones are released.
    void Frame() {
        rt.Step(kDt);
        for (; replaced < deaths; ++replaced) Release(engine::Random::Range(0.0f, 4.0f));
    }
    std::map<std::string, size_t> Copies() const {
        std::map<std::string, size_t> out;
        for (const char* name : kPooled) out[name] = Pool().Copies(name);
        return out;
    }
    TemplatePool& Pool() const { return TemplatePool::Of(arena->gameObject()); }

    static constexpr float kDt = 1.0f / 60.0f;
    std::unique_ptr<engine::PrefStore> store =
        engine::PrefStore::Open(std::string(engine::PrefStore::kMemoryPath));
    engine::Runtime rt;
    engine::Content* content = nullptr;
    TD::TowerDefense* arena = nullptr;
    // One per side, with the index equal to the side's number; Release relies on that order.
    std::vector<TD::EnemySpawnPoint*> spawns;
    engine::Subscription died;
    int deaths = 0, replaced = 0, released = 0;

private:
    glm::vec3 Corner(int i) const {
        const glm::vec3 c[] = {{0, 0, 0}, {kSide, 0, 0}, {kSide, 0, kSide}, {0, 0, kSide}};
        return c[i % 4];
    }
    // Maps a distance measured in sides to a point on the road: the whole part picks the side, the
    // fraction the place along it. With u = 1.5 that is halfway from (14, 0, 0) to (14, 0, 14), so
    // (14, 0, 7). A u of 4 wraps round to the first corner; negative values are not handled.
    glm::vec3 Along(float u) const {
        const int side = int(u) % 4;
        return Corner(side) + (Corner(side + 1) - Corner(side)) * (u - float(int(u)));
    }
    void BuildRoad() {
        std::vector<TD::Waypoint*> points;
        for (int i = 0; i < 4; ++i) {
            engine::GameObject* g = rt.ActiveScene().CreateObject("W" + std::to_string(i));
            g->transform().SetPosition(Corner(i));
            points.push_back(g->AddComponent<TD::Waypoint>());
            points.back()->FirstWaypoint = true;
        }
        for (int i = 0; i < 4; ++i) {
            // The last waypoint leads back to the first, so the road has no end.
            points[size_t(i)]->NextWaypoint = points[size_t((i + 1) % 4)];
            auto* spawn = rt.ActiveScene().CreateObject("Spawn")->AddComponent<TD::EnemySpawnPoint>();
            // The spawn of a side points at the corner where that side ends, so a walker set down
            // partway along it heads forward.
            spawn->FirstWaypoint = points[size_t((i + 1) % 4)];
            spawns.push_back(spawn);
        }
    }
    // Melee towers stand on the road, the others beside it.
    void PlaceTower(const char* kind, int i, int level) {
        // Takes the middle of one of 16 equal stretches, which keeps towers off the corners. Tower
        // 0 gets u = 0.125, or 1.75 units from the first corner, and the next stands 3.5 units
        // further on.
        const float u = 4.0f * (float(i) + 0.5f) / float(kTowers);
        // The road is at least 7 units from the centre of the square, so the vector being
        // normalized is never zero.
        const glm::vec3 inward = glm::normalize(glm::vec3(kSide / 2, 0, kSide / 2) - Along(u));
        engine::GameObject* g = content->Instantiate(kind);
        g->transform().SetPosition(std::string(kind) == "TowerMelee" ? Along(u) : Along(u) + inward * 3.0f);
        auto* tower = g->GetComponent<TD::Tower>();
        tower->Initialize(level);
        tower->LoadTowerLevel();
        arena->OnTowerSpawned(*tower);
    }
    void Release(float u) {
        // The counter runs on through the replacements, so one walker in four is an ogre for the
        // whole battle and the mix stays steady.
        engine::GameObject* g = content->Instantiate(released++ % 4 == 3 ? "EnemyOgre" : "EnemyGoblin");
        g->transform().SetPosition(Along(u));
        auto* enemy = g->GetComponent<TD::Enemy>();
        enemy->Initialize(*arena, *spawns[size_t(int(u) % 4)]);
        arena->AliveEnemies.emplace_back(enemy);
        // Set before Begin, so a walker can be a target wherever on the road it was put down.
        enemy->IsAttackable = true;
        enemy->Begin();
    }
};

TEST_F(BattlePoolTest, ASteadyBattleMakesNoNewProjectilesOrHealthBarsAfterItsWarmUp) {
    // Ten seconds of battle for the pool to reach the most copies it needs at one time.
    for (int i = 0; i < 600; ++i) Frame();
    const std::map<std::string, size_t> warm = Copies();
    const int deathsBefore = deaths;
    // Taken is summed over all of kPooled, so health bars count here along with projectiles.
    size_t shotsBefore = 0;
    for (const char* name : kPooled) shotsBefore += Pool().Taken(name);
    // Without these the final comparison could pass on a battle that never used the pool.
    ASSERT_GT(warm.at("EnemyHealthBar"), 0u);
    ASSERT_GT(warm.at("Arrow"), 0u);

    size_t barsShown = 0;
    for (int i = 0; i < 400; ++i) {
        Frame();
        // A bar lent to a walker shows that walker's health, never the one it showed before.
        for (const auto& ref : arena->AliveEnemies) {
            const TD::Enemy* e = ref.Get();
            const HealthBar* bar = e ? e->gameObject().GetComponentInChildren<HealthBar>() : nullptr;
            if (!bar) continue;
            ++barsShown;
            // Compares the Health object itself, not its value, so a bar still bound to an earlier
            // walker fails even when both have the same hit points.
            ASSERT_EQ(bar->Health.Get(), e->Health.Get());
        }
    }
    size_t shotsAfter = 0;
    for (const char* name : kPooled) shotsAfter += Pool().Taken(name);
    EXPECT_GT(deaths - deathsBefore, 30) << "the battle kept killing";
    EXPECT_GT(shotsAfter - shotsBefore, 50u) << "and shooting";
    // Proves that the check inside the loop ran at all, since walkers without a bar are skipped.
    EXPECT_GT(barsShown, 0u);
    EXPECT_LE(Pool().InUse("EnemyHealthBar"), arena->AliveEnemies.size()) << "the fallen gave theirs back";
    // Compares the whole map, so a single extra copy of one template fails the test and shows its
    // name.
    EXPECT_EQ(Copies(), warm) << "every shot and bar came from copies made during the warm-up";
}

}  // namespace
