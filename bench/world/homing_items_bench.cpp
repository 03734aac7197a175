// Per-frame logic cost of the main world (headless, so no rendering) while a given number of
// wood items home onto the character at once. Arrivals are topped up outside the timed part, so
// every timed frame carries the full count.
#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>
#include <unistd.h>

#include <glm/vec3.hpp>

#include "app/options.h"
#include "app/program.h"
#include "engine/content/content.h"
#include "engine/core/game_object.h"
#include "engine/core/ref.h"
#include "engine/core/runtime.h"
#include "game/player/pickable.h"
#include "game/player/player_controller.h"
#include "game/shared/game_pool.h"

namespace {

namespace fs = std::filesystem;

constexpr float kThrowDistance = 25.0f;  // about three seconds of homing at the default speed
constexpr int kBootFrames = 600;

PlayerController* BootToMainWorld(app::Program& program) {
    for (int i = 0; i < kBootFrames && !GamePool::Instance(); ++i) program.StepFrame();
    if (!GamePool::Instance()) return nullptr;
    // A world without its own character still measures the items, homing onto a stock one.
    if (!PlayerController::Instance()) engine::Instantiate("Player");
    program.StepFrame();
    return PlayerController::Instance();
}

void TopUp(std::vector<engine::Ref<Pickable>>& flying, size_t count, const glm::vec3& around) {
    std::erase_if(flying, [](const engine::Ref<Pickable>& p) { return !p || !p->gameObject().ActiveSelf(); });
    while (flying.size() < count) {
        Pickable* item = Pickable::Spawn("PickableWood");
        if (!item) return;
        const float angle = float(flying.size()) * 2.399963f;  // golden angle: an even ring
        const glm::vec3 from = around + glm::vec3(std::cos(angle), 0.0f, std::sin(angle)) * kThrowDistance;
        item->AnimateToPlayer(from + glm::vec3(0.0f, 2.0f, 0.0f), 1);
        flying.emplace_back(item);
    }
}

void BM_WorldFrameWithHomingItems(benchmark::State& state) {
    const fs::path dir = fs::temp_directory_path() / ("timberhold-world-bench-" + std::to_string(::getpid()));
    fs::create_directories(dir);
    {
        app::Options options;
        options.headless = true;
        options.prefsPath = (dir / "prefs.db").string();
        app::Program program(options);
        if (!program.Boot()) {
            state.SkipWithError("the game did not boot");
            return;
        }
        PlayerController* player = BootToMainWorld(program);
        if (!player) {
            state.SkipWithError("the main world has no character");
            return;
        }
        const size_t count = size_t(state.range(0));
        std::vector<engine::Ref<Pickable>> flying;
        for (int i = 0; i < 60; ++i) {
            TopUp(flying, count, player->transform().Position());
            program.StepFrame();
        }
        for (auto _ : state) {
            state.PauseTiming();
            TopUp(flying, count, player->transform().Position());
            state.ResumeTiming();
            program.StepFrame();
        }
        state.counters["items"] = double(flying.size());
        state.SetComplexityN(state.range(0));
    }
    fs::remove_all(dir);
}

BENCHMARK(BM_WorldFrameWithHomingItems)
    ->Arg(1)
    ->Arg(125)
    ->Arg(250)
    ->Arg(500)
    ->Arg(1000)
    ->Unit(benchmark::kMillisecond)
    ->Complexity(benchmark::oN);

}  // namespace
