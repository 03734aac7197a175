// Cost of the physics layer as the world fills: the fixed step with triggers and moving bodies, and
// the queries the game makes (each one first pushes moved transforms into the world).
#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

#include "engine/core/runtime.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/character_motion.h"
#include "engine/physics/physics.h"
#include "engine/physics/rigidbody.h"
#include "engine/physics/sphere_collider.h"

namespace {

using glm::vec3;

constexpr float kFixed = 0.02f;

// A square field of n static colliders, every other one a trigger (tower ranges, pads, walls).
void Field(engine::Runtime& rt, int n) {
    const int side = int(std::ceil(std::sqrt(double(n))));
    for (int i = 0; i < n; ++i) {
        engine::GameObject* g = rt.ActiveScene().CreateObject("Post");
        g->transform().SetPosition({float(i % side) * 3, 0, float(i / side) * 3});
        auto* box = g->AddComponent<engine::BoxCollider>();
        box->Size = vec3(2);
        box->IsTrigger = i % 2 == 0;
    }
}

// Kinematic walkers crossing the field each step: trigger pairs begin and end all the time.
void BM_FixedStepWithWalkers(benchmark::State& state) {
    engine::Runtime rt;
    rt.AddSystem<engine::Physics>();
    const int n = int(state.range(0));
    Field(rt, n);
    std::vector<engine::Transform*> walkers;
    for (int i = 0; i < n; ++i) {
        engine::GameObject* g = rt.ActiveScene().CreateObject("Walker");
        g->AddComponent<engine::SphereCollider>()->Radius = 0.4f;
        g->AddComponent<engine::Rigidbody>()->IsKinematic = true;
        walkers.push_back(&g->transform());
    }
    float t = 0;
    for (auto _ : state) {
        t += kFixed;
        for (size_t i = 0; i < walkers.size(); ++i)
            walkers[i]->SetPosition({std::fmod(t * 2 + float(i), 60.0f), 0, float(i % 20) * 3});
        rt.Step(kFixed);
    }
    state.counters["colliders"] = double(2 * n);
}
BENCHMARK(BM_FixedStepWithWalkers)->Arg(50)->Arg(200)->Unit(benchmark::kMicrosecond);

// Dynamic items falling and settling on a floor (flying rewards).
void BM_FixedStepWithFallingItems(benchmark::State& state) {
    engine::Runtime rt;
    rt.AddSystem<engine::Physics>();
    engine::GameObject* floor = rt.ActiveScene().CreateObject("Floor");
    floor->transform().SetPosition({0, -0.5f, 0});
    floor->AddComponent<engine::BoxCollider>()->Size = {100, 1, 100};
    const int n = int(state.range(0));
    for (int i = 0; i < n; ++i) {
        engine::GameObject* g = rt.ActiveScene().CreateObject("Item");
        g->transform().SetPosition({float(i % 10), 1.0f + float(i / 10), 0});
        g->AddComponent<engine::SphereCollider>()->Radius = 0.3f;
        g->AddComponent<engine::Rigidbody>();
    }
    for (auto _ : state) rt.Step(kFixed);
}
BENCHMARK(BM_FixedStepWithFallingItems)->Arg(20)->Arg(100)->Unit(benchmark::kMicrosecond);

void BM_Raycast(benchmark::State& state) {
    engine::Runtime rt;
    rt.AddSystem<engine::Physics>();
    Field(rt, int(state.range(0)));
    engine::RaycastHit hit;
    const engine::Ray ray({-5, 0, 1}, {1, 0, 0.3f});
    for (auto _ : state)
        benchmark::DoNotOptimize(engine::Physics::Raycast(ray, 100, engine::Physics::kAllLayers, &hit));
}
BENCHMARK(BM_Raycast)->Arg(100)->Arg(1000)->Unit(benchmark::kMicrosecond);

void BM_OverlapSphere(benchmark::State& state) {
    engine::Runtime rt;
    rt.AddSystem<engine::Physics>();
    Field(rt, int(state.range(0)));
    std::vector<engine::Collider*> found;
    for (auto _ : state)
        benchmark::DoNotOptimize(
            engine::Physics::OverlapSphere({6, 0, 6}, 3, engine::Physics::kAllLayers, found));
}
BENCHMARK(BM_OverlapSphere)->Arg(100)->Arg(1000)->Unit(benchmark::kMicrosecond);

// One character walking through the field every frame.
void BM_CharacterMove(benchmark::State& state) {
    engine::Runtime rt;
    rt.AddSystem<engine::Physics>();
    Field(rt, int(state.range(0)));
    engine::GameObject* g = rt.ActiveScene().CreateObject("Hero");
    g->transform().SetPosition({1.5f, 0, 1.5f});
    auto* hero = g->AddComponent<engine::CharacterMotion>();
    float angle = 0;
    for (auto _ : state) {
        angle += 0.05f;
        hero->Move({std::cos(angle) * 0.1f, -0.01f, std::sin(angle) * 0.1f});
    }
}
BENCHMARK(BM_CharacterMove)->Arg(100)->Arg(1000)->Unit(benchmark::kMicrosecond);

}  // namespace
