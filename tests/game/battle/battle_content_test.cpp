/*
 * Runs the game's real battle content in a runtime without a window and checks it at three depths.
 * Templates are first built and inspected, then towers fight the first arena's opening wave, and
 * last a closed-loop battle runs for thousands of frames to show that pooled copies are reused and
 * that frames stop allocating. BattleContentTest sets up preferences, types, systems and content;
 * SteadyBattleTest adds a hand-made arena on top. Time moves only when a test steps the runtime,
 * by a sixtieth of a second a frame.
 */
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine/content/content.h"
#include "engine/core/game_object.h"
#include "engine/core/random.h"
#include "engine/core/runtime.h"
#include "engine/core/time.h"
#include "engine/engine_types.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigidbody.h"
#include "engine/physics/sphere_collider.h"
#include "engine/prefs/pref_store.h"
#include "engine/prefs/prefs.h"
#include "engine/render/circle_renderer.h"
#include "engine/render/material.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/particle_system.h"
#include "engine/ui/image.h"
#include "game/battle/cannon_tower.h"
#include "game/battle/enemy.h"
#include "game/battle/enemy_spawn_point.h"
#include "game/battle/melee_tower.h"
#include "game/battle/ranged_tower.h"
#include "game/battle/road_tile.h"
#include "game/battle/tower_defense.h"
#include "game/battle/waypoint.h"
#include "game/core/const.h"
#include "game/core/game_layers.h"
#include "game/core/game_systems.h"
#include "game/game_types.h"
#include "game/player/player_controller.h"
#include "game/shared/game_pool.h"
#include "game/shared/resource.h"
#include "game/shared/template_pool.h"
#include "game/world/health.h"
#include "game/world/health_bar.h"
#include "game/world/level.h"
#include "game/world/loot_spawner.h"
#include "support/allocation_counter.h"

namespace {

const char* const kArenas[] = {"Arena1", "Arena2", "Arena3", "Arena4", "Arena5"};
// The order matters: the index of a name is also the TowerType value its template must carry, and
// the battle test picks towers by it.
const char* const kTowers[] = {"TowerMelee", "TowerArcher", "TowerCannon"};

// The game's own battle content, as the main scene uses it.
class BattleContentTest : public ::testing::Test {
protected:
    // Preferences and types are in place before the game systems start and content is loaded. The
    // fixed seed makes the random draws repeat from run to run.
    BattleContentTest() {
        engine::Prefs::Install(store.get());
        engine::RegisterEngineTypes();
        RegisterGameTypes();
        engine::Random::Seed(3);
        AddGameSystems(rt, {.physics = true, .tweens = true, .content = "content"});
        content = &engine::Content::Current();
        content->LoadAsset<Tarvex::Constants::Const>("Const");
    }
    // The body runs before the members are destroyed, so the global preferences stop pointing at
    // the store before it goes.
    ~BattleContentTest() override { engine::Prefs::Install(nullptr); }

    void Frame(int n = 1) {
        for (int i = 0; i < n; ++i) rt.Step(1.0f / 60.0f);
    }

    // Declared ahead of the runtime, so it is built first and destroyed last, and outlives
    // whatever in the runtime might hold on to it.
    std::unique_ptr<engine::PrefStore> store =
        engine::PrefStore::Open(std::string(engine::PrefStore::kMemoryPath));
    engine::Runtime rt;
    // Not owned; it is the instance that is current once the game systems have been added.
    engine::Content* content = nullptr;
};

TEST_F(BattleContentTest, EveryBattleTemplateAndEffectBuilds) {
    std::vector<std::string> names = content->TemplatesIn("Battle");
    for (const std::string& n : content->TemplatesIn("GamePoolPrefabs/Battle")) names.push_back(n);
    ASSERT_GE(names.size(), 20u);
    for (const std::string& name : names) {
        SCOPED_TRACE(name);
        // Stays null when Instantiate throws, so the failure is recorded under the template's name
        // and the loop goes on to the next one.
        engine::GameObject* g = nullptr;
        EXPECT_NO_THROW(g = content->Instantiate(name));
        if (g) engine::Destroy(g);
        Frame();
    }
}

TEST_F(BattleContentTest, ArenasHaveRoadsSpawnPointsGroundAndWaves) {
    for (const char* name : kArenas) {
        SCOPED_TRACE(name);
        engine::GameObject* g = content->Instantiate(name);
        auto* td = g->GetComponent<TD::TowerDefense>();
        ASSERT_NE(td, nullptr);
        EXPECT_GE(td->MaxWaveCount(), 5);
        std::set<std::string> kinds;
        // Size of the arena's largest wave. There must be at least as many spawn points, so a wave
        // of 6 needs 6 or more.
        size_t most = 0;
        for (const TD::Wave& w : td->Waves) {
            kinds.insert(w.EnemyPrefab.Name());
            most = std::max(most, size_t(w.Count));
            // The lowest value the variation can give must still be above zero.
            EXPECT_GT(w.SpawnRate - w.SpawnRateVariation, 0.0f);
        }
        EXPECT_GE(kinds.size(), 2u);
        EXPECT_GE(td->SpawnPoints.size(), most);
        // Every spawn point leads down one road that turns attackable and ends.
        for (const auto& point : td->SpawnPoints) {
            const TD::Waypoint* w = point->FirstWaypoint.Get();
            ASSERT_NE(w, nullptr);
            EXPECT_TRUE(w->FirstWaypoint);
            // The cap of 100 steps ends the walk on a road that loops back on itself. Such a road,
            // or one that breaks off at a null link, then fails the check after the loop.
            int steps = 0;
            while (w && !w->LastWaypoint() && steps < 100) w = w->NextWaypoint.Get(), ++steps;
            EXPECT_TRUE(w && w->LastWaypoint());
        }
        std::set<std::string> stripes;
        for (const auto& tile : td->RoadTiles()) {
            stripes.insert(tile->Renderer->SharedMaterial->Name());
            EXPECT_EQ(tile->gameObject().Layer(), GameLayers::TDPath);
        }
        // Comparing whole sets demands that both stripe materials occur and that no tile uses a
        // third.
        EXPECT_EQ(stripes, (std::set<std::string>{"TDRoad1", "TDRoad2"}));
        const std::pair<const char*, int> layers[] = {{"Tower Ground", GameLayers::TDTowerAllowed},
                                                      {"Blocked Ground", GameLayers::TDTowerBlockade}};
        for (auto [group, layer] : layers) {
            const engine::Transform* parent = g->transform().Find(group);
            ASSERT_NE(parent, nullptr);
            EXPECT_GE(parent->ChildCount(), 3u);
            for (const engine::Transform* c : parent->Children()) EXPECT_EQ(c->gameObject().Layer(), layer);
        }
        EXPECT_EQ(g->transform().Find("Drag Surface")->gameObject().Layer(), GameLayers::TDGeneralArea);
        EXPECT_NE(td->LootSpawner.Get(), nullptr);
        EXPECT_EQ(td->ConfettiPS.size(), 2u);
        EXPECT_GE(td->ForegroundRenderers.size(), 1u) << "the arena's ground follows the world's theme";
        engine::Destroy(g);
        Frame();
    }
}

TEST_F(BattleContentTest, EnemyKindsLookAndBehaveDifferently) {
    auto* goblin = content->Instantiate("EnemyGoblin")->GetComponent<TD::Enemy>();
    auto* ogre = content->Instantiate("EnemyOgre")->GetComponent<TD::Enemy>();
    EXPECT_GT(goblin->Speed, ogre->Speed * 1.4f);
    EXPECT_GT(ogre->Health->MaxHP(), goblin->Health->MaxHP() * 2);
    EXPECT_GT(ogre->RewardCount, goblin->RewardCount);
    auto* shielded = content->Instantiate("EnemyShieldbearer")->GetComponent<TD::Enemy>();
    auto* runner = content->Instantiate("EnemyRunner")->GetComponent<TD::Enemy>();
    // Nothing has called Initialize on this enemy, so the shield must already hold straight from
    // the template.
    EXPECT_GT(shielded->ShieldLeft(), 0.0f);
    ASSERT_NE(shielded->Shield.Get(), nullptr);
    EXPECT_TRUE(shielded->Shield->ActiveSelf()) << "the shield shows while it holds";
    EXPECT_GT(runner->Speed, goblin->Speed * 1.5f);
    EXPECT_GT(runner->RunDodge, 0.0f);
    for (TD::Enemy* e : {goblin, ogre, shielded, runner}) {
        EXPECT_TRUE(e->gameObject().CompareTag("EnemyUnit"));
        EXPECT_NE(e->FirePS.Get(), nullptr);
        EXPECT_NE(e->RewardType, nullptr);
    }
}

TEST_F(BattleContentTest, TowersComeInThreeLevelsInTheirKindsOrder) {
    for (int kind = 0; kind < 3; ++kind) {
        SCOPED_TRACE(kTowers[kind]);
        auto* tower = content->Instantiate(kTowers[kind])->GetComponent<TD::Tower>();
        EXPECT_EQ(int(tower->TowerType), kind);
        // The argument is the level being bought: 1 for the first upgrade, 2 for the second, which
        // must cost more.
        EXPECT_GT(tower->UpgradePrice(1), 0);
        EXPECT_GT(tower->UpgradePrice(2), tower->UpgradePrice(1));
        EXPECT_NE(tower->RangeRenderer.Get(), nullptr);
        EXPECT_EQ(tower->SpawnBlockade->Layer(), GameLayers::TDTowerBlockade);
        EXPECT_FALSE(tower->Trigger->Enabled()) << "off until placed";
        const size_t level0Parts = tower->Renderers.size();
        EXPECT_GE(level0Parts, 4u);
        // Starts at level 0, so the two upgrades that follow end at level 2, the last one.
        tower->Initialize(0);
        tower->UpgradeTower();
        tower->UpgradeTower();
        EXPECT_EQ(tower->TowerLevel, 2);
        // The parts that change with the level belong to the concrete classes, so the cast picks
        // which ones to look at.
        if (auto* melee = dynamic_cast<TD::MeleeTower*>(tower)) {
            EXPECT_FALSE(melee->Level0Objects[0]->ActiveSelf());
            EXPECT_TRUE(melee->Level2Objects[0]->ActiveSelf());
        } else if (auto* archer = dynamic_cast<TD::RangedTower*>(tower)) {
            EXPECT_TRUE(archer->Level2Objects[0]->ActiveSelf());
            EXPECT_EQ(archer->Projectile.Name(), "ArrowFire");
        } else if (auto* cannon = dynamic_cast<TD::CannonTower*>(tower)) {
            EXPECT_TRUE(cannon->Lvl2Model->ActiveSelf());
            EXPECT_EQ(cannon->Projectile.Name(), "CannonBallFrost");
            // The muzzle has to move along with the model swap, so that shots leave from the
            // barrel now on show.
            EXPECT_TRUE(cannon->ProjectileSpawnPos->IsChildOf(cannon->Lvl2Model->transform()));
        }
    }
}

// The towers' own animations pace their blows and shots: a first wave is beaten with no help.
TEST_F(BattleContentTest, TowersOnTheFirstArenaBeatItsFirstWave) {
    rt.ActiveScene().CreateObject("GamePool")->AddComponent<GamePool>();
    // Created unbuilt so that the components and their settings are all there before Awaken runs
    // on the object.
    engine::GameObject* p = rt.ActiveScene().CreateUnbuilt("Player");
    p->AddComponent<engine::SphereCollider>()->Radius = 0.5f;
    p->AddComponent<engine::Rigidbody>()->IsKinematic = true;
    p->AddComponent<PlayerController>();
    rt.ActiveScene().Awaken(*p);
    p->transform().SetPosition({0, 0, -20});
    engine::GameObject* pad = content->Instantiate("BattlePad");
    engine::GameObject* w = rt.ActiveScene().CreateUnbuilt("World");
    Level* level = w->AddComponent<Level>();
    // Templates and button are set before Awaken. The frame stepped afterwards is enough for the
    // level to bring up its arena, which Current() then returns.
    level->TowerDefenses = {engine::TemplateRef("Arena1")};
    level->TowerPrefabs = {engine::TemplateRef(kTowers[0]), engine::TemplateRef(kTowers[1]),
                           engine::TemplateRef(kTowers[2])};
    level->BattleButton = pad;
    rt.ActiveScene().Awaken(*w);
    Frame();
    TD::TowerDefense* td = TD::TowerDefense::Current();
    ASSERT_NE(td, nullptr);
    // The tower places below are offsets from the arena's position, so they hold wherever the
    // level puts it.
    const glm::vec3 o = td->transform().Position();
    // A melee tower on the first stretch of road, archers and a cannon on the pads beside it.
    const std::pair<int, glm::vec3> towers[] = {
        {0, {-14, 0, 7}}, {1, {-10, 0, 12}}, {1, {-6, 0, 5}}, {2, {-3, 0, 12}}, {1, {2, 0, 5}}};
    for (auto [kind, at] : towers) {
        engine::GameObject* g = content->Instantiate(kTowers[kind]);
        g->transform().SetPosition(o + at);
        auto* tower = g->GetComponent<TD::Tower>();
        tower->Initialize(0);
        td->OnTowerSpawned(*tower);
    }
    auto* coin = &content->LoadAsset<Resource>("Coin");
    // Coins are judged by the difference, since the resource may already hold some.
    const int coins = coin->Count;
    int arrived = 0;
    td->StartWave();
    const int lives = td->Lives();
    // Sixty seconds of game time, not of real time. A battle that stalls leaves the loop here and
    // fails the checks below instead of hanging.
    const double end = engine::Time::timeAsDouble() + 60;
    while (td->WaveIndex == 0 && engine::Time::timeAsDouble() < end) Frame();
    arrived = lives - td->Lives();
    EXPECT_EQ(td->WaveIndex, 1) << "the first wave was won";
    EXPECT_EQ(arrived, 0) << "no enemy got through";
    // Five goblins at two coins each, so the count must have risen by exactly 10.
    EXPECT_EQ(coin->Count - coins, 5 * 2) << "every goblin was killed and paid";
}

TEST_F(BattleContentTest, AHitEnemyShowsItsBarUntilItIsWholeAgainOrEmpty) {
    for (const char* kind : {"EnemyGoblin", "EnemyOgre"}) {
        SCOPED_TRACE(kind);
        auto* enemy = content->Instantiate(kind)->GetComponent<TD::Enemy>();
        Frame();
        // Passing true takes in inactive children as well, so this says that no bar exists yet,
        // not merely that it is hidden.
        EXPECT_EQ(enemy->gameObject().GetComponentInChildren<HealthBar>(true), nullptr)
            << "no bar at full health";

        // Set by hand, as this enemy is not walking a road that would turn it attackable.
        enemy->IsAttackable = true;
        Health& hp = *enemy->Health.Get();
        enemy->TakeDamage(1);
        HealthBar* bar = enemy->gameObject().GetComponentInChildren<HealthBar>();
        ASSERT_NE(bar, nullptr);
        EXPECT_TRUE(bar->Visible());
        // The fill is the share of health left: with 10 hit points it would be 0.9 after this hit
        // and 0.8 after the next.
        EXPECT_FLOAT_EQ(bar->Foreground->FillAmount, (hp.MaxHP() - 1) / hp.MaxHP());
        EXPECT_EQ(bar->Foreground->Color, Tarvex::Constants::Const::Colors()->EnemyHealthbar);
        EXPECT_GT(bar->transform().Position().y, 2.0f) << "over the head";
        enemy->TakeDamage(1);
        EXPECT_FLOAT_EQ(bar->Foreground->FillAmount, (hp.MaxHP() - 2) / hp.MaxHP());
        // The second hit must update the first bar; counting inactive children would reveal a
        // spare one.
        EXPECT_EQ(enemy->gameObject().GetComponentsInChildren<HealthBar>(true).size(), 1u);

        hp.ResetHP();
        EXPECT_FALSE(bar->Visible());
        // One blow takes the full health to exactly zero, so the bar goes from hidden at full to
        // hidden at empty.
        hp.Damage(hp.MaxHP());
        EXPECT_FALSE(bar->Visible()) << "hidden at exactly zero";
        engine::Destroy(&enemy->gameObject());
        Frame();
    }
}

// The templates whose copies the steady battle counts: six projectiles and the health bar. The map
// of copies and the warm-up both run over this list.
const char* const kPooled[] = {"Arrow",           "ArrowSteel",      "ArrowFire",     "CannonBall",
                               "CannonBallHeavy", "CannonBallFrost", "EnemyHealthBar"};

// A steady battle of the game's own templates: walkers with their real hit points go round a
// closed road past archers, cannons and melee towers, and each one that falls is replaced.
class SteadyBattleTest : public BattleContentTest {
protected:
    static constexpr float kSide = 14.0f;
    static constexpr int kEnemies = 48;
    // Within this class the name hides the array of tower names above; here it is a count.
    static constexpr int kTowers = 16;
    // Five seconds at sixty frames a second.
    static constexpr int kWaveFrames = 300;

    // The order counts: the arena has to exist before the road, towers and walkers, and the road
    // has to fill spawns before Release can index it. The death listener comes last, once the
    // opening crowd is out.
    SteadyBattleTest() {
        rt.ActiveScene().CreateObject("GamePool")->AddComponent<GamePool>();
        Level* level = rt.ActiveScene().CreateObject("World")->AddComponent<Level>();
        rt.Step(kDt);
        arena = rt.ActiveScene().CreateObject("Arena")->AddComponent<TD::TowerDefense>();
        level->CurrentTowerDefense = &arena->gameObject();
        BuildRoad();
        const char* kinds[] = {"TowerArcher", "TowerMelee", "TowerCannon", "TowerArcher"};
        // Kinds repeat every 4 towers and levels every 3, so the first 12 towers already cover
        // each pairing of the two. In all there are eight archers, four melee towers and four
        // cannons.
        for (int i = 0; i < kTowers; ++i) PlaceTower(kinds[i % 4], i, i % 3);
        // Every fourth walker is an ogre, giving 12 ogres and 36 goblins. They start evenly
        // spread, 12 to a side.
        for (int i = 0; i < kEnemies; ++i) Release(i % 4 == 3, 4.0f * float(i) / kEnemies);
        // Each fallen walker is replaced by one of its kind.
        died = TD::TowerDefense::EnemyDiedEvent.Subscribe([this](TD::Enemy& e) {
            ++deaths;
            // Only the kind is noted here. Frame releases the replacement after the step has
            // returned, so the list of living enemies does not grow from inside the death event.
            fallen.push_back(e.gameObject().Name() == ogre.Name());
        });
    }
    // The event is static and outlives the fixture, while its listener captures this one. Clearing
    // it keeps later deaths from reaching a destroyed object.
    ~SteadyBattleTest() override { TD::TowerDefense::EnemyDiedEvent.Clear(); }

    // A wave's end every few seconds, as in play: the melee towers heal and the fallen come back.
    void Frame() {
        rt.Step(kDt);
        for (const bool isOgre : fallen) Release(isOgre, engine::Random::Range(0.0f, 4.0f));
        // Clearing keeps the vector's capacity, so noting deaths costs no allocation once it has
        // grown to the worst frame.
        fallen.clear();
        if (++frames % kWaveFrames == 0) TD::TowerDefense::WaveEndEvent.Raise();
    }
    std::map<std::string, size_t> Copies() const {
        std::map<std::string, size_t> out;
        for (const char* name : kPooled) out[name] = Pool().Copies(name);
        return out;
    }
    TemplatePool& Pool() const { return TemplatePool::Of(arena->gameObject()); }

    static constexpr float kDt = 1.0f / 60.0f;
    TD::TowerDefense* arena = nullptr;
    // One for each side of the square, indexed by the side a walker starts on.
    std::vector<TD::EnemySpawnPoint*> spawns;
    engine::Subscription died;
    int deaths = 0, frames = 0;
    std::vector<bool> fallen;  // this frame's, ogre or not
    const engine::TemplateRef ogre{"EnemyOgre"}, goblin{"EnemyGoblin"};

private:
    // Wraps around, so the corner after the last one is the first again and the fourth side closes
    // the square.
    glm::vec3 Corner(int i) const {
        const glm::vec3 c[] = {{0, 0, 0}, {kSide, 0, 0}, {kSide, 0, kSide}, {0, 0, kSide}};
        return c[i % 4];
    }
    // The whole part of u picks the side and the rest is the share walked along it. For 1.25 that
    // is a quarter of the way from (14, 0, 0) to (14, 0, 14), which gives (14, 0, 3.5). A u of
    // exactly 4 lands back on corner 0.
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
        // A second pass, because the last waypoint links back to the first and so all four must
        // exist before linking.
        for (int i = 0; i < 4; ++i) {
            points[size_t(i)]->NextWaypoint = points[size_t((i + 1) % 4)];
            auto* spawn = rt.ActiveScene().CreateObject("Spawn")->AddComponent<TD::EnemySpawnPoint>();
            // Side i runs from corner i to corner i + 1, so a walker set down part of the way
            // along it heads for the far end and does not turn back.
            spawn->FirstWaypoint = points[size_t((i + 1) % 4)];
            spawns.push_back(spawn);
        }
    }
    // Melee towers stand on the road, the others beside it.
    void PlaceTower(const char* kind, int i, int level) {
        // Half a step of offset puts four towers on each side and none on a corner: tower 0 sits
        // at 0.125, tower 1 at 0.375.
        const float u = 4.0f * (float(i) + 0.5f) / float(kTowers);
        // Points from the road to the middle of the square. For tower 0, at (1.75, 0, 0), it is
        // (0.6, 0, 0.8), so three units inward puts that archer at (3.55, 0, 2.4).
        const glm::vec3 inward = glm::normalize(glm::vec3(kSide / 2, 0, kSide / 2) - Along(u));
        engine::GameObject* g = content->Instantiate(kind);
        g->transform().SetPosition(std::string(kind) == "TowerMelee" ? Along(u) : Along(u) + inward * 3.0f);
        auto* tower = g->GetComponent<TD::Tower>();
        tower->Initialize(level);
        tower->LoadTowerLevel();
        arena->OnTowerSpawned(*tower);
    }
    // From the arena's pool, as a wave takes its walkers.
    void Release(bool isOgre, float u) {
        TD::Enemy* enemy = arena->TakeEnemy(isOgre ? ogre : goblin, Along(u), glm::quat(1, 0, 0, 0));
        // The spawn point must be the one for the side u lies on, as it decides which corner the
        // walker makes for.
        enemy->Initialize(*arena, *spawns[size_t(int(u) % 4)]);
        arena->AliveEnemies.emplace_back(enemy);
        // Turned on by hand so that towers can hit a walker from its first frame, wherever on the
        // loop it was put.
        enemy->IsAttackable = true;
        enemy->Begin();
    }
};

TEST_F(SteadyBattleTest, ASteadyBattleMakesNoNewProjectilesOrHealthBarsAfterItsWarmUp) {
    // Ten seconds of battle with two wave ends, to let the pools grow to what the fight needs.
    for (int i = 0; i < 600; ++i) Frame();
    const std::map<std::string, size_t> warm = Copies();
    const int deathsBefore = deaths;
    size_t shotsBefore = 0;
    for (const char* name : kPooled) shotsBefore += Pool().Taken(name);
    // Without these two checks the comparison at the end could pass with nothing ever taken from
    // the pool.
    ASSERT_GT(warm.at("EnemyHealthBar"), 0u);
    ASSERT_GT(warm.at("Arrow"), 0u);

    size_t barsShown = 0;
    for (int i = 0; i < 400; ++i) {
        Frame();
        // A bar lent to a walker shows that walker's health, never the one it showed before.
        for (const auto& ref : arena->AliveEnemies) {
            // The entry may no longer lead to a living enemy, in which case it is passed over.
            const TD::Enemy* e = ref.Get();
            const HealthBar* bar = e ? e->gameObject().GetComponentInChildren<HealthBar>() : nullptr;
            if (!bar) continue;
            ++barsShown;
            // Compares identity, not hit points: a reused bar still bound to its former walker
            // fails even when both have the same health.
            ASSERT_EQ(bar->Health.Get(), e->Health.Get());
        }
    }
    size_t shotsAfter = 0;
    for (const char* name : kPooled) shotsAfter += Pool().Taken(name);
    EXPECT_GT(deaths - deathsBefore, 30) << "the battle kept killing";
    EXPECT_GT(shotsAfter - shotsBefore, 50u) << "and shooting";
    // Proves that the check inside the loop ran on at least one bar.
    EXPECT_GT(barsShown, 0u);
    EXPECT_LE(Pool().InUse("EnemyHealthBar"), arena->AliveEnemies.size()) << "the fallen gave theirs back";
    // Compares the count of each template by name, so growth in one cannot be offset by another.
    EXPECT_EQ(Copies(), warm) << "every shot and bar came from copies made during the warm-up";
}

// Respawns, shots, bars, pop-ups, puffs, trails, burns, slow-downs, blocks and revivals reuse what
// earlier frames made. The pools hold copies made ahead, as a loaded world's do: a bar per walker,
// two shots in flight per tower, and of every pop-up and effect of the game's pool three per
// walker (a pop-up stays up for one and a half seconds). What grows only with the most of a kind
// ever in use at once (tween slots, listeners, routine frames) has reached it after the warm-up.
TEST_F(SteadyBattleTest, ASteadyBattleAllocatesNothingPerFrameRespawnsIncluded) {
#if defined(__SANITIZE_ADDRESS__)
    GTEST_SKIP() << "under the address sanitizer routine frames come from the heap every time";
#endif
    TemplatePool& pool = Pool();
    std::vector<engine::GameObject*> lent;
    // All copies are taken before any is given back. Returning each at once would lend the same
    // one again and leave the pool with a single copy instead of 48.
    for (int i = 0; i < kEnemies; ++i) lent.push_back(pool.Take(engine::TemplateRef("EnemyHealthBar")));
    for (const char* shot : kPooled)
        for (int i = 0; i < 2 * kTowers && std::string_view(shot) != "EnemyHealthBar"; ++i)
            lent.push_back(pool.Take(engine::TemplateRef(shot)));
    for (engine::GameObject* g : lent) pool.GiveBack(*g);
    GamePool& effects = *GamePool::Instance();
    std::vector<engine::GameObject*> spawned;
    // The same take-all-then-return pattern, with 144 of each entry in the game's pool.
    for (const auto& [name, entry] : effects.ENTRIES)
        for (int i = 0; i < 3 * kEnemies; ++i) spawned.push_back(effects.Spawn(name));
    for (engine::GameObject* g : spawned) effects.Despawn(g);

    // 6000 frames, or 100 seconds of battle, with twenty wave ends.
    for (int i = 0; i < 20 * kWaveFrames; ++i) Frame();
    const size_t walkers = pool.Copies("EnemyOgre") + pool.Copies("EnemyGoblin");
    const int deathsBefore = deaths;
    // Read last before the counted frames, so that the bookkeeping above stays out of the total.
    const long before = test_support::Allocations();
    // Two full wave periods, so the count takes in the healing and returns at a wave's end as well
    // as plain frames.
    constexpr int kCounted = 2 * kWaveFrames;
    for (int i = 0; i < kCounted; ++i) Frame();
    // Taken before the checks below, since the test framework may allocate for its own reports.
    const long allocated = test_support::Allocations() - before;
    EXPECT_GT(deaths - deathsBefore, 60) << "the battle kept killing";
    EXPECT_EQ(allocated, 0) << "over " << kCounted << " frames";
    // Replacements must come from walkers that fell earlier, so the number of copies made stays as
    // it was after the warm-up.
    EXPECT_EQ(pool.Copies("EnemyOgre") + pool.Copies("EnemyGoblin"), walkers) << "the fallen came back";
}

}  // namespace
