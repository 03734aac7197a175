// Per-frame cost of the battle's logic as it grows: enemies walking a closed road, towers of the
// game's own templates finding them in the arena's enemy grid (no all-pairs scans), shooting and
// shelling them, and the projectiles in flight. One frame is the whole runtime step: physics,
// every Update, the animators' blow and shot events, the cannons' timers, the routines and the
// tweens that fly the projectiles.
//
// Two cases. Immortal: archers and cannons shoot walkers too tough to die, pure walking and
// shooting, comparable with earlier figures. Dying: the templates' own hit points, melee towers
// on the road among the others, and everything a death brings: the arena's death notice to every
// tower, the health bar at the first wound, the reward pop-up and death puff from the pool, and a
// walker from the arena's pool in place of each one fallen, so the crowd keeps its size. Every few seconds a
// wave ends, as in play, and knocked-out melee towers come back.
//
// Counters: deaths, shots (projectiles fired) and hits (every arrow, shell splash, flame tick,
// blow and trail touch that wounds an enemy) per second of game time; projectiles in flight,
// read every frame; allocations per frame, respawns included, and those of the respawns alone;
// and the copies the arena's pool holds at the end.
//
// For a load-independent comparison, BATTLE_BENCH_FRAMES=N runs exactly N timed frames, e.g.
//   BATTLE_BENCH_FRAMES=200 valgrind --tool=callgrind --toggle-collect='*TimedStep*'
//     battle_bench --benchmark_filter=Dying/1000/200   (one command line)
// and the instructions collected over N are the instructions of one frame.
#include <benchmark/benchmark.h>
#include <fmt/format.h>

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <string>
#include <unordered_set>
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
#include "game/battle/cannon_tower.h"
#include "game/battle/enemy.h"
#include "game/battle/enemy_spawn_point.h"
#include "game/battle/ranged_tower.h"
#include "game/battle/tower.h"
#include "game/battle/tower_defense.h"
#include "game/battle/waypoint.h"
#include "game/core/const.h"
#include "game/core/game_layers.h"
#include "game/game_types.h"
#include "game/player/pickable_canvas.h"
#include "game/shared/game_pool.h"
#include "game/shared/template_pool.h"
#include "game/world/health.h"
#include "game/world/level.h"
#include "support/allocation_counter.h"

namespace {

constexpr float kDt = 1.0f / 60.0f;
// The road grows with the battle: one enemy a unit of road, so the work each tower and enemy
// meets stays the same and the frame should grow in proportion to their numbers.
constexpr float kRoadPerEnemy = 1.0f;
// A wave's length in frames: its end heals the melee towers and revives the fallen ones.
constexpr int kWaveFrames = 600;
constexpr const char* kProjectiles[] = {"Arrow",      "ArrowSteel",      "ArrowFire",
                                        "CannonBall", "CannonBallHeavy", "CannonBallFrost"};

enum class Case { Immortal, Dying };

class Battle {
public:
    Battle(int enemies, int towers, Case kind)
        : kind_(kind), side_(std::max(20.0f, float(enemies) * kRoadPerEnemy / 4)) {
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
        content_->LoadAsset<Tarvex::Constants::Const>("Const");  // the colours and materials, as in play
        if (kind_ == Case::Dying) rt_.ActiveScene().CreateObject("GamePool")->AddComponent<GamePool>();
        BuildRoad();
        MakeArenaCurrent();
        for (int i = 0; i < towers; ++i) PlaceTower(i, towers);
        MakeCopiesAhead(enemies, towers);
        for (int i = 0; i < enemies; ++i) Release(i % 4 == 3, 4.0f * float(i) / float(enemies));
        // A fallen walker is replaced by one of its kind, so the crowd stays as it was made.
        died_ = TD::TowerDefense::EnemyDiedEvent.Subscribe([this](TD::Enemy& e) {
            ++deaths_;
            fallen_.push_back(e.gameObject().Name() == ogre_.Name());
        });
    }
    ~Battle() { engine::Prefs::Install(nullptr); }

    void Step() {
        rt_.Step(kDt);
        if (kind_ != Case::Dying) return;
        const long before = test_support::Allocations();
        for (const bool ogre : fallen_) Release(ogre, engine::Random::Range(0.0f, 4.0f));
        fallen_.clear();
        respawnAllocations_ += test_support::Allocations() - before;
        if (++frame_ % kWaveFrames == 0) TD::TowerDefense::WaveEndEvent.Raise();
    }
    size_t InFlight() const { return SumOverProjectiles(&TemplatePool::InUse); }
    size_t Shots() const { return SumOverProjectiles(&TemplatePool::Taken); }
    size_t PooledProjectiles() const { return SumOverProjectiles(&TemplatePool::Copies); }
    size_t PooledHealthBars() const { return Pool().Copies("EnemyHealthBar"); }
    size_t PooledWalkers() const { return Pool().Copies(ogre_.Name()) + Pool().Copies(goblin_.Name()); }
    long Deaths() const { return deaths_; }
    long Hits() const { return hits_; }
    long RespawnAllocations() const { return respawnAllocations_; }

private:
    TemplatePool& Pool() const { return TemplatePool::Of(arena_->gameObject()); }
    size_t SumOverProjectiles(size_t (TemplatePool::*count)(std::string_view) const) const {
        size_t n = 0;
        for (const char* name : kProjectiles) n += (Pool().*count)(name);
        return n;
    }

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
            engine::GameObject* g = rt_.ActiveScene().CreateUnbuilt(fmt::format("W{}", i));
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
            engine::GameObject* s = rt_.ActiveScene().CreateObject(fmt::format("Spawn{}", i));
            auto* point = s->AddComponent<TD::EnemySpawnPoint>();
            point->FirstWaypoint = waypoints_[size_t((i + 1) % 4)];
            spawns_.push_back(point);
        }
    }

    // Immortal: archers and cannons in turn beside the road. Dying: every fourth a melee tower
    // standing on the road; some towers upgraded, as a player's would be.
    void PlaceTower(int i, int n) {
        const float u = 4.0f * (float(i) + 0.5f) / float(n);
        const bool melee = kind_ == Case::Dying && i % 4 == 1;
        const glm::vec3 inward = glm::vec3(side_ / 2, 0, side_ / 2) - Along(u);
        const glm::vec3 at = melee ? Along(u) : Along(u) + glm::normalize(inward) * 3.0f;
        const char* kind = melee ? "TowerMelee" : i % 3 == 2 ? "TowerCannon" : "TowerArcher";
        engine::GameObject* g = content_->Instantiate(kind);
        g->transform().SetPosition(at);
        auto* tower = g->GetComponent<TD::Tower>();
        const int level = i % 5 == 0 ? 2 : (kind_ == Case::Dying && i % 5 == 3 ? 1 : 0);
        tower->Initialize(level);
        tower->LoadTowerLevel();
        arena_->OnTowerSpawned(*tower);
    }

    // As a loaded world's pools hold copies made ahead, about as many as the battle comes to use
    // at once (a long run's pools end near these): a bar per walker, two shots per tower, and of
    // what a death or a hit brings, a few hundred pop-ups and puffs and a hit spark per two towers.
    void MakeCopiesAhead(int enemies, int towers) {
        std::vector<engine::GameObject*> lent;
        for (int i = 0; i < enemies; ++i) lent.push_back(Pool().Take(engine::TemplateRef("EnemyHealthBar")));
        for (const auto& ref : arena_->Towers) {
            const TD::Tower* tower = ref.Get();
            const auto* archer = dynamic_cast<const TD::RangedTower*>(tower);
            const auto* cannon = dynamic_cast<const TD::CannonTower*>(tower);
            const engine::TemplateRef* shot = archer   ? &archer->Projectile
                                              : cannon ? &cannon->Projectile
                                                       : nullptr;
            for (int i = 0; shot && i < 2; ++i) lent.push_back(Pool().Take(*shot));
        }
        for (engine::GameObject* g : lent) Pool().GiveBack(*g);
        GamePool* pool = GamePool::Instance();
        if (!pool) return;
        const std::pair<const char*, int> effects[] = {{"DeathPS", enemies * 2 / 5},
                                                       {"ArrowHitPS", towers / 2},
                                                       {"CannonHitPS", towers / 4},
                                                       {"FrostHitPS", towers / 8},
                                                       {"FireTrail", towers / 8}};
        std::vector<engine::GameObject*> spawned;
        for (const auto& [effect, count] : effects)
            for (int i = 0; i < count; ++i) spawned.push_back(pool->Spawn(effect));
        for (engine::GameObject* g : spawned) pool->Despawn(g);
        // Pop-ups shown, not only made: their rise and fade are tweens, which the settling lets end.
        for (int i = 0; i < enemies * 2 / 5; ++i) PickableCanvas::Show(glm::vec3(0.0f), 1, "Coin");
    }

    // Walkers of both kinds from the arena's pool, as a wave takes them; in the immortal case too
    // tough to die during the run. A walker's wounds are counted from its first life on.
    void Release(bool ogre, float u) {
        // The fresh hit points a walker comes back with are no hit.
        releasing_ = true;
        TD::Enemy* enemy = arena_->TakeEnemy(ogre ? ogre_ : goblin_, Along(u), glm::quat(1, 0, 0, 0));
        enemy->Initialize(*arena_, *spawns_[size_t(int(u) % 4)]);
        if (kind_ == Case::Immortal) enemy->Health->ResetHP(1e9f);
        releasing_ = false;
        if (Health* hp = enemy->Health.Get(); counted_.insert(hp).second)
            wounds_.push_back(hp->HealthChanged.Subscribe([this] {
                if (!releasing_) ++hits_;
            }));
        arena_->AliveEnemies.emplace_back(enemy);
        enemy->IsAttackable = true;
        enemy->Begin();
    }

    Case kind_;
    float side_;
    std::unique_ptr<engine::PrefStore> store_ =
        engine::PrefStore::Open(std::string(engine::PrefStore::kMemoryPath));
    engine::Runtime rt_;
    engine::Content* content_ = nullptr;
    TD::TowerDefense* arena_ = nullptr;
    std::vector<TD::Waypoint*> waypoints_;
    std::vector<TD::EnemySpawnPoint*> spawns_;
    const engine::TemplateRef ogre_{"EnemyOgre"}, goblin_{"EnemyGoblin"};
    engine::Subscription died_;
    // One per walker the pool has made.
    std::unordered_set<const Health*> counted_;
    std::vector<engine::Subscription> wounds_;
    long deaths_ = 0, frame_ = 0, hits_ = 0, respawnAllocations_ = 0;
    bool releasing_ = false;
    std::vector<bool> fallen_;  // the kind of each walker fallen this frame: ogre or not
};

// The frame that is timed, apart so a profiler can collect it alone.
[[gnu::noinline]] void TimedStep(Battle& battle) {
    battle.Step();
}

void RunBattle(benchmark::State& state, Case kind) {
    Battle battle(int(state.range(0)), int(state.range(1)), kind);
    // Settle: towers find their enemies, the first volleys are in the air and, when enemies die,
    // the crowd has been replaced a few times over.
    for (int i = 0; i < (kind == Case::Dying ? 1200 : 120); ++i) battle.Step();
    const long deaths = battle.Deaths(), hits = battle.Hits(), respawns = battle.RespawnAllocations();
    const size_t shots = battle.Shots();
    const long allocations = test_support::Allocations();
    size_t inFlight = 0;
    long frames = 0;
    for (auto _ : state) {
        TimedStep(battle);
        ++frames;
        inFlight += battle.InFlight();
    }
    const double seconds = double(std::max(frames, 1L)) * kDt;
    const double perFrame = 1.0 / double(std::max(frames, 1L));
    const long respawned = battle.RespawnAllocations() - respawns;
    state.counters["enemies"] = double(state.range(0));
    state.counters["towers"] = double(state.range(1));
    state.counters["deaths/s"] = double(battle.Deaths() - deaths) / seconds;
    state.counters["shots/s"] = double(battle.Shots() - shots) / seconds;
    state.counters["hits/s"] = double(battle.Hits() - hits) / seconds;
    state.counters["in flight"] = double(inFlight) * perFrame;
    state.counters["allocs/frame"] = double(test_support::Allocations() - allocations) * perFrame;
    state.counters["respawn allocs/frame"] = double(respawned) * perFrame;
    state.counters["pooled shots"] = double(battle.PooledProjectiles());
    state.counters["pooled bars"] = double(battle.PooledHealthBars());
    state.counters["pooled walkers"] = double(battle.PooledWalkers());
}

void BM_Immortal(benchmark::State& state) {
    RunBattle(state, Case::Immortal);
}
void BM_Dying(benchmark::State& state) {
    RunBattle(state, Case::Dying);
}

void Sizes(benchmark::internal::Benchmark* b) {
    b->Args({250, 50})->Args({500, 100})->Args({1000, 200})->Unit(benchmark::kMillisecond);
    if (const char* frames = std::getenv("BATTLE_BENCH_FRAMES"))
        b->Iterations(std::max(1, std::atoi(frames)));
    else
        b->MinTime(2.0);
}
BENCHMARK(BM_Immortal)->Apply(Sizes);
BENCHMARK(BM_Dying)->Apply(Sizes);

}  // namespace
