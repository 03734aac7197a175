// Per-frame cost of the battle's logic as it grows: enemies walking a closed road, towers of the
// game's own templates finding them in the arena's enemy grid (no all-pairs scans), shooting and
// shelling them, and the projectiles in flight. One frame is the whole runtime step: physics,
// every Update, the animators' blow and shot events, the cannons' timers, the routines and the
// tweens that fly the projectiles.
#include <benchmark/benchmark.h>

#include <algorithm>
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
#include "game/battle/projectile.h"
#include "game/battle/tower.h"
#include "game/battle/tower_defense.h"
#include "game/battle/waypoint.h"
#include "game/core/game_layers.h"
#include "game/game_types.h"
#include "game/world/health.h"
#include "game/world/level.h"

namespace {

constexpr float kDt = 1.0f / 60.0f;
// The road grows with the battle: one enemy a unit of road, so the work each tower and enemy
// meets stays the same and the frame should grow in proportion to their numbers.
constexpr float kRoadPerEnemy = 1.0f;

class Battle {
public:
    Battle(int enemies, int towers) : side_(std::max(20.0f, float(enemies) * kRoadPerEnemy / 4)) {
        engine::Prefs::Install(store_.get());
        engine::RegisterEngineTypes();
        RegisterGameTypes();
        engine::Random::Seed(11);
        rt_.AddSystem<engine::Physics>();
        GameLayers::Install();
        engine::Content::LayerByName = [](std::string_view name) {
            return engine::Physics::NameToLayer(name);
        };
        rt_.AddSystem<engine::Tweens>();
        content_ = &rt_.AddSystem<engine::Content>("content");
        BuildRoad();
        MakeArenaCurrent();
        for (int i = 0; i < towers; ++i) PlaceTower(i, towers);
        for (int i = 0; i < enemies; ++i) Release(i, enemies);
    }
    ~Battle() { engine::Prefs::Install(nullptr); }

    void Step() { rt_.Step(kDt); }
    int Projectiles() { return int(rt_.ActiveScene().FindObjectsOfType<TD::Projectile>().size()); }

private:
    glm::vec3 Corner(int i) const {
        const glm::vec3 c[] = {{0, 0, 0}, {side_, 0, 0}, {side_, 0, side_}, {0, 0, side_}};
        return c[i % 4];
    }
    glm::vec3 Along(float u) const {  // u in [0, 4): a point on the loop
        const int side = int(u) % 4;
        return Corner(side) + (Corner(side + 1) - Corner(side)) * (u - float(int(u)));
    }

    // The world controller keeps the arena, as in the game; its first frame, which would replace
    // the arena by one of its templates, runs before there is one.
    void MakeArenaCurrent() {
        Level* level = rt_.ActiveScene().CreateObject("World")->AddComponent<Level>();
        rt_.Step(kDt);
        arena_ = rt_.ActiveScene().CreateObject("Arena")->AddComponent<TD::TowerDefense>();
        level->CurrentTowerDefense = &arena_->gameObject();
    }

    // Four waypoints, the last leading back to the first, so nobody ever arrives.
    void BuildRoad() {
        std::vector<engine::GameObject*> points;
        for (int i = 0; i < 4; ++i) {
            engine::GameObject* g = rt_.ActiveScene().CreateUnbuilt("W" + std::to_string(i));
            g->transform().SetPosition(Corner(i));
            g->AddComponent<TD::Waypoint>()->FirstWaypoint = true;
            points.push_back(g);
        }
        for (int i = 0; i < 4; ++i) {
            points[size_t(i)]->GetComponent<TD::Waypoint>()->NextWaypoint =
                points[size_t((i + 1) % 4)]->GetComponent<TD::Waypoint>();
            rt_.ActiveScene().Awaken(*points[size_t(i)]);
            waypoints_.push_back(points[size_t(i)]->GetComponent<TD::Waypoint>());
        }
        for (int i = 0; i < 4; ++i) {
            engine::GameObject* s = rt_.ActiveScene().CreateObject("Spawn" + std::to_string(i));
            auto* point = s->AddComponent<TD::EnemySpawnPoint>();
            point->FirstWaypoint = waypoints_[size_t((i + 1) % 4)];
            spawns_.push_back(point);
        }
    }

    // Archers and cannons in turn, beside the road, spread evenly round it.
    void PlaceTower(int i, int n) {
        const float u = 4.0f * (float(i) + 0.5f) / float(n);
        const glm::vec3 inward = glm::vec3(side_ / 2, 0, side_ / 2) - Along(u);
        const glm::vec3 at = Along(u) + glm::normalize(inward) * 3.0f;
        engine::GameObject* g = content_->Instantiate(i % 3 == 2 ? "TowerCannon" : "TowerArcher");
        g->transform().SetPosition(at);
        auto* tower = g->GetComponent<TD::Tower>();
        tower->Initialize(i % 5 == 0 ? 2 : 0);
        tower->LoadTowerLevel();
        arena_->OnTowerSpawned(*tower);
    }

    // Walkers of both kinds spread round the loop, too tough to die during the run.
    void Release(int i, int n) {
        const float u = 4.0f * float(i) / float(n);
        engine::GameObject* g = content_->Instantiate(i % 4 == 3 ? "EnemyOgre" : "EnemyGoblin");
        g->transform().SetPosition(Along(u));
        auto* enemy = g->GetComponent<TD::Enemy>();
        enemy->Initialize(*arena_, *spawns_[size_t(int(u) % 4)]);
        enemy->Health->ResetHP(1e9f);
        enemy->IsAttackable = true;
        enemy->Begin();
    }

    float side_;
    std::unique_ptr<engine::PrefStore> store_ =
        engine::PrefStore::Open(std::string(engine::PrefStore::kMemoryPath));
    engine::Runtime rt_;
    engine::Content* content_ = nullptr;
    TD::TowerDefense* arena_ = nullptr;
    std::vector<TD::Waypoint*> waypoints_;
    std::vector<TD::EnemySpawnPoint*> spawns_;
};

void BM_BattleFrame(benchmark::State& state) {
    Battle battle(int(state.range(0)), int(state.range(1)));
    // Settle: towers find their enemies and the first volleys are in the air.
    for (int i = 0; i < 120; ++i) battle.Step();
    double inFlight = 0;
    int samples = 0;
    for (auto _ : state) {
        battle.Step();
        if (++samples % 30 != 0) continue;
        state.PauseTiming();
        inFlight += battle.Projectiles();
        state.ResumeTiming();
    }
    state.counters["enemies"] = double(state.range(0));
    state.counters["towers"] = double(state.range(1));
    state.counters["projectiles"] = samples >= 30 ? inFlight / double(samples / 30) : 0;
}
BENCHMARK(BM_BattleFrame)
    ->Args({250, 50})
    ->Args({500, 100})
    ->Args({1000, 200})
    ->Args({1000, 100})
    ->Args({500, 200})
    ->Unit(benchmark::kMillisecond)
    ->MinTime(2.0);

}  // namespace
