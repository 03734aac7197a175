// Per-frame logic cost of the first world, headless: every building running, every spawn point
// holding a tree or rock, and a fixed number of items homing onto the character at once. Then the
// start of a world as the worlds grow, and a burst of spawns from the pool.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>
#include <vector>

#include "app/program.h"
#include "engine/core/game_object.h"
#include "engine/core/runtime.h"
#include "engine/core/scene.h"
#include "engine/core/transform.h"
#include "engine/prefs/pref_store.h"
#include "game/economy/resource_mgr.h"
#include "game/player/pickable.h"
#include "game/player/player_controller.h"
#include "game/player/wood_stack.h"
#include "game/shared/game_pool.h"
#include "game/shared/resource.h"
#include "game/world/level.h"

namespace {

constexpr float kDt = 1.0f / 60.0f;

// The release tree keeps its content beside the sources; benchmarks run from the repo root.
std::string ContentDir() {
    for (std::filesystem::path p = std::filesystem::current_path(); !p.empty(); p = p.parent_path()) {
        if (std::filesystem::exists(p / "content" / "scenes")) return (p / "content").string();
        if (p == p.parent_path()) break;
    }
    return "content";
}

app::Options Headless(std::string prefsPath) {
    app::Options options;
    options.headless = true;
    options.prefsPath = std::move(prefsPath);
    options.contentDir = ContentDir();
    return options;
}

bool BootIntoWorld(app::Program& program) {
    if (!program.Boot()) return false;
    for (int i = 0; i < 600 && !Level::Instance(); ++i) program.StepFrame();
    return Level::Instance() != nullptr;
}

// Switches every building on and fills every spawn point, as in a world near its end.
void BuildEverything(engine::Runtime& rt) {
    Level& level = *Level::Instance();
    for (auto* g : {&level.WoodGenerator, &level.MineralGenerator, &level.Market, &level.LabObject,
                    &level.WoodCarrier, &level.IronGenerator, &level.CrystalGenerator})
        if (engine::GameObject* o = g->Get()) o->SetActive(true);
    if (engine::GameObject* mine = rt.ActiveScene().Find("World/Buildings/Mine")) mine->SetActive(true);
    if (ResourceMgr* mgr = ResourceMgr::Instance()) mgr->SpawnedMaxCount = 1000;
}

// Keeps `count` items in the air, each thrown from far enough away to stay homing for seconds.
class Swarm {
public:
    explicit Swarm(int count) : count_(count) {}
    void TopUp(const Resource& wood, const glm::vec3& around) {
        std::erase_if(items_, [](const engine::Ref<Pickable>& r) {
            const Pickable* p = r.Get();
            return !p || !p->gameObject().ActiveInHierarchy();
        });
        while (int(items_.size()) < count_) {
            Pickable* p = Pickable::Spawn(wood);
            if (!p) return;
            const float a = float(next_++) * 2.39996f;
            p->AnimateToPlayer(around + glm::vec3(std::cos(a), 0.5f, std::sin(a)) * 30.0f, 1);
            items_.emplace_back(p);
        }
    }

private:
    int count_;
    uint64_t next_ = 0;
    std::vector<engine::Ref<Pickable>> items_;
};

void BM_WorldFrame(benchmark::State& state) {
    app::Program program(Headless(":memory:"));
    if (!BootIntoWorld(program)) {
        state.SkipWithError("the main scene did not load");
        return;
    }
    engine::Runtime& rt = program.runtime();
    BuildEverything(rt);
    for (int i = 0; i < 120; ++i) program.StepFrame();  // trees take root, generators start
    const Resource* wood = nullptr;
    for (Resource* r : ResourceMgr::Instance()->AllResources)
        if (r && r->Name == "Wood") wood = r;
    PlayerController* player = PlayerController::Instance();
    if (!wood || !player) {
        state.SkipWithError("no wood or no character in the world");
        return;
    }
    Swarm swarm(int(state.range(0)));
    for (auto _ : state) {
        // Items that landed are replaced outside the timed part: the frame carries the full count.
        state.PauseTiming();
        swarm.TopUp(*wood, player->transform().Position());
        state.ResumeTiming();
        rt.Step(kDt);
    }
    state.SetComplexityN(state.range(0));
    state.counters["items"] = double(state.range(0));
}
BENCHMARK(BM_WorldFrame)
    ->Arg(125)
    ->Arg(250)
    ->Arg(500)
    ->Arg(1000)
    ->Unit(benchmark::kMicrosecond)
    ->Complexity();

// A start, to one second of play, in the world after `level_total` finished ones, whose wood pile
// grows by 40 logs a world: later worlds must start as fast as the second.
void BM_StartAtWorld(benchmark::State& state) {
    const std::filesystem::path store =
        std::filesystem::temp_directory_path() / ("timberhold-bench-start-" + std::to_string(state.range(0)));
    app::Options options = Headless(store.string());
    options.seconds = 1.0f;
    int32_t pile = 0;
    for (auto _ : state) {
        state.PauseTiming();
        for (const char* suffix : {"", "-wal", "-shm"}) std::filesystem::remove(store.string() + suffix);
        {
            auto prefs = engine::PrefStore::Open(options.prefsPath);
            prefs->SetInt("FirstTimeAppLaunched", 1);
            prefs->SetInt("level_total", int(state.range(0)));
        }
        state.ResumeTiming();
        app::Program program(options);
        if (!program.Boot()) {
            state.SkipWithError("the game did not start");
            return;
        }
        program.RunUntilLimit();
        pile = WoodStack::Instance() ? WoodStack::Instance()->Wood() : -1;
        program.Quit();
    }
    for (const char* suffix : {"", "-wal", "-shm"}) std::filesystem::remove(store.string() + suffix);
    state.counters["pile"] = double(pile);
}
BENCHMARK(BM_StartAtWorld)->Arg(1)->Arg(100)->Arg(999)->Unit(benchmark::kMillisecond);

// N copies taken from the pool at once and given back: each spawn finds the oldest idle copy
// without a walk over every copy the pool has made, which made a burst quadratic. The copies are
// made before timing starts, and are particle effects: switching on many bodies (a wood pile) or
// canvases still costs the engine a walk over the live ones each, which is why one pile holds at
// most WoodStack::MAX_ITEMS.
void BM_PoolSpawnBurst(benchmark::State& state) {
    app::Program program(Headless(":memory:"));
    if (!BootIntoWorld(program) || !GamePool::Instance()) {
        state.SkipWithError("the main scene did not load");
        return;
    }
    GamePool& pool = *GamePool::Instance();
    std::vector<engine::GameObject*> taken(size_t(state.range(0)));
    const auto burst = [&] {
        for (auto& gob : taken) gob = pool.Spawn("DeathPS");
        for (engine::GameObject* gob : taken) pool.Despawn(gob);
    };
    burst();
    for (auto _ : state) burst();
    state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_PoolSpawnBurst)->Arg(500)->Arg(5000)->Arg(20000)->Unit(benchmark::kMillisecond)->Complexity();

}  // namespace
