// Frames per second of a busy scene drawn offscreen at 540x960 on whatever GL the machine has.
#include <benchmark/benchmark.h>
#include <fmt/format.h>

#include <memory>
#include <string>

#include "engine/content/content.h"
#include "engine/core/runtime.h"
#include "engine/engine_types.h"
#include "engine/platform/internal/sdl_window.h"
#include "engine/platform/platform_system.h"
#include "engine/platform/screen.h"
#include "engine/prefs/pref_store.h"
#include "engine/prefs/prefs.h"
#include "engine/render/camera.h"
#include "engine/render/light.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/particle_system.h"
#include "engine/render/renderer.h"
#include "engine/tween/tweens.h"
#include "engine/ui/event_system.h"
#include "game/game_types.h"

namespace {

constexpr int OBJECTS = 2000;
constexpr int PARTICLES = 200;

// The scene is the same on every run: nothing here is drawn from a random source, and the object
// and particle counts are fixed.
void BuildWorld(engine::Scene& scene) {
    auto* cam = scene.CreateObject("Main Camera", nullptr);
    cam->SetTag("MainCamera");
    cam->transform().SetPosition({0, 30, -30});
    cam->transform().SetEulerAngles({45, 0, 0});
    cam->AddComponent<engine::Camera>();
    auto* sun = scene.CreateObject("Sun", nullptr);
    sun->transform().SetEulerAngles({50, -30, 0});
    sun->AddComponent<engine::Light>();
    const engine::MeshKind kinds[] = {engine::MeshKind::Box, engine::MeshKind::Cylinder,
                                      engine::MeshKind::Cone, engine::MeshKind::Sphere,
                                      engine::MeshKind::Capsule};
    for (int i = 0; i < OBJECTS; ++i) {
        auto* r = scene.CreateObject(fmt::format("o{}", i), nullptr)->AddComponent<engine::MeshRenderer>();
        // The 5 must match the length of kinds, or the index runs past its end.
        r->Kind = kinds[i % 5];
        // Red repeats every 7 objects and blue every 5, in step with the mesh kind, which gives 35
        // pairings of kind and colour.
        r->SetColor({0.2f + 0.1f * float(i % 7), 0.5f, 0.3f + 0.1f * float(i % 5), 1});
        // Rows of 50 along x, 40 rows along z, one unit apart: object 1234 has column 34 and row
        // 24, so it stands at x 9, z 4.
        r->transform().SetPosition({float(i % 50) - 25, 0, float(i / 50) - 20});
        r->Size = glm::vec3(0.6f);
    }
    auto* fx = scene.CreateObject("fx", nullptr)->AddComponent<engine::ParticleSystem>();
    // No steady emission and a lifetime longer than the run: the single burst below keeps the
    // particle load constant. The cap is set first so that it has room for the whole burst.
    fx->RateOverTime = 0;
    fx->Lifetime = 1e6f;
    fx->MaxParticles = PARTICLES;
    fx->Emit(PARTICLES);
}

void BM_RenderFrame(benchmark::State& state) {
    // Declared before the runtime so that it outlives it, on the early return as well as at the
    // end.
    engine::SdlWindow window;
    engine::SdlWindow::Config config;
    config.offscreen = true;
    std::string error;
    if (!window.Open(config, error)) {
        state.SkipWithError(error.c_str());
        return;
    }
    engine::Screen::SetDisplaySize(540, 960);
    auto store = engine::PrefStore::Open(std::string(engine::PrefStore::kMemoryPath));
    // The store and the types are in place before the runtime and its content are made.
    engine::Prefs::Install(store.get());
    engine::RegisterEngineTypes();
    RegisterGameTypes();
    auto rt = std::make_unique<engine::Runtime>();
    rt->AddSystem<engine::PlatformSystem>();
    rt->AddSystem<engine::EventSystem>();
    auto& renderer = rt->AddSystem<engine::Renderer>();
    rt->AddSystem<engine::Tweens>();
    rt->AddSystem<engine::Content>("content");
    renderer.SetDrawableSize(window.DrawableSize());
    BuildWorld(rt->ActiveScene());
    // The game's own heads-up display: counter, label, joystick, coin burst and the load cover.
    engine::Instantiate("HUD");
    for (auto _ : state) {
        rt->Step(1.0f / 60.0f);
        window.Present();
    }
    state.counters["fps"] = benchmark::Counter(double(state.iterations()), benchmark::Counter::kIsRate);
    // Read from the last frame alone, not averaged, and before the reset below, since the renderer
    // belongs to the runtime.
    state.counters["draw_calls"] = renderer.DrawCallsLastFrame();
    // The runtime goes first, so anything its objects do with preferences while being torn down
    // still finds the store installed.
    rt.reset();
    engine::Prefs::Install(nullptr);
}
// Wall time, because waiting on the graphics driver would not show up as CPU time; the fps rate is
// then per real second.
BENCHMARK(BM_RenderFrame)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(3.0);

}  // namespace
