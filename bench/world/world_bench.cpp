// Per-frame logic cost of the first world, headless: every building running, every spawn point
// holding a tree or rock, and a fixed number of items homing onto the character at once.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>
#include <vector>

#include "app/program.h"
#include "engine/core/game_object.h"
#include "engine/core/runtime.h"
#include "engine/core/scene.h"
#include "engine/core/transform.h"
#include "game/economy/resource_mgr.h"
#include "game/player/pickable.h"
#include "game/player/player_controller.h"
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
    app::Options options;
    options.headless = true;
    options.prefsPath = ":memory:";
    options.contentDir = ContentDir();
    app::Program program(options);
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

}  // namespace
