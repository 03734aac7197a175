// Frames per second of a busy scene drawn offscreen at 540x960 on whatever GL the machine has.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "engine/core/runtime.h"
#include "engine/platform/screen.h"
#include "engine/platform/sdl_window.h"
#include "engine/render/camera.h"
#include "engine/render/light.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/particle_system.h"
#include "engine/render/renderer.h"

namespace {

constexpr int OBJECTS = 2000;
constexpr int PARTICLES = 200;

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
        auto* r = scene.CreateObject("o" + std::to_string(i), nullptr)->AddComponent<engine::MeshRenderer>();
        r->Kind = kinds[i % 5];
        r->SetColor({0.2f + 0.1f * float(i % 7), 0.5f, 0.3f + 0.1f * float(i % 5), 1});
        r->transform().SetPosition({float(i % 50) - 25, 0, float(i / 50) - 20});
        r->Size = glm::vec3(0.6f);
    }
    auto* fx = scene.CreateObject("fx", nullptr)->AddComponent<engine::ParticleSystem>();
    fx->RateOverTime = 0;
    fx->Lifetime = 1e6f;
    fx->MaxParticles = PARTICLES;
    fx->Emit(PARTICLES);
}

// A full heads-up display: a glyph atlas for labels, counters and buttons, plus panels.
void FillOverlay(engine::DrawList2D& overlay, const std::shared_ptr<engine::TextureData>& atlas) {
    for (int i = 0; i < 12; ++i)
        overlay.quads.push_back({{40.0f + float(i % 3) * 340, 60.0f + float(i / 3) * 420},
                                 {340.0f + float(i % 3) * 340, 200.0f + float(i / 3) * 420},
                                 {0, 0},
                                 {1, 1},
                                 {0, 0, 0, 0.4f},
                                 nullptr});
    for (int i = 0; i < 400; ++i) {
        const glm::vec2 at{40.0f + float(i % 40) * 25, 80.0f + float(i / 40) * 180};
        overlay.quads.push_back({at, at + glm::vec2(22, 36), {0, 0}, {0.1f, 0.1f}, {1, 1, 1, 1}, atlas});
    }
    overlay.clips.push_back({12, 40, {0, 0}, {1080, 300}});
}

void BM_RenderFrame(benchmark::State& state) {
    engine::SdlWindow window;
    engine::SdlWindow::Config config;
    config.offscreen = true;
    std::string error;
    if (!window.Open(config, error)) {
        state.SkipWithError(error.c_str());
        return;
    }
    engine::Screen::SetDisplaySize(1080, 1920);
    auto rt = std::make_unique<engine::Runtime>();
    auto& renderer = rt->AddSystem<engine::Renderer>();
    renderer.SetDrawableSize(window.DrawableSize());
    BuildWorld(rt->ActiveScene());
    auto atlas = std::make_shared<engine::TextureData>();
    atlas->width = atlas->height = 256;
    atlas->rgba.assign(256 * 256 * 4, 200);
    for (auto _ : state) {
        FillOverlay(renderer.Overlay(), atlas);
        rt->Step(1.0f / 60.0f);
        window.Present();
    }
    state.counters["fps"] = benchmark::Counter(double(state.iterations()), benchmark::Counter::kIsRate);
    state.counters["draw_calls"] = renderer.DrawCallsLastFrame();
    rt.reset();
}
BENCHMARK(BM_RenderFrame)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(3.0);

}  // namespace
