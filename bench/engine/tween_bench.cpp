// Cost of advancing running tweens, per tween per frame.
#include <benchmark/benchmark.h>

#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/runtime.h"
#include "engine/tween/tweens.h"

namespace {

// At this step a tween of kDuration needs 60 million frames to end.
constexpr float kDt = 1.0f / 60.0f;

// Long enough that none ends while the benchmark runs.
constexpr float kDuration = 1e6f;

// Inverting the rate turns tweens per second into seconds per tween: 1000 iterations over 5000
// tweens in 0.5 s make 10 million a second, reported as 100 ns. Call it after the timed loop, as
// the iteration count is still zero before it.
void ReportPerTween(benchmark::State& state, int tweens) {
    state.counters["per_tween"] = benchmark::Counter(
        double(state.iterations()) * tweens, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

// Calls Advance directly, so the rest of a runtime frame stays out of the figure.
void BM_PositionTweens(benchmark::State& state) {
    const int count = int(state.range(0));
    const bool parented = state.range(1) != 0;
    engine::Runtime rt;
    auto& tweens = rt.AddSystem<engine::Tweens>();
    engine::Tweens::SetCapacity(count, 0);
    engine::Transform* parent = nullptr;
    if (parented) {
        parent = &rt.ActiveScene().CreateObject("Parent")->transform();
        // Off the origin, so a child's local and world positions differ.
        parent->SetPosition({1, 2, 3});
    }
    for (int i = 0; i < count; ++i) {
        auto* g = rt.ActiveScene().CreateObject("T", parent);
        engine::Tweens::Move(g->transform(), {float(i), 1, 2}, kDuration);
    }
    tweens.Advance(kDt, kDt);  // past the first step, where start values are taken
    for (auto _ : state) tweens.Advance(kDt, kDt);
    ReportPerTween(state, count);
}
// Both rows move the same 5000 objects, so the gap between them is what the parent costs.
BENCHMARK(BM_PositionTweens)->ArgNames({"tweens", "parented"})->Args({5000, 0})->Args({5000, 1});

void BM_ValueTweens(benchmark::State& state) {
    const int count = int(state.range(0));
    engine::Runtime rt;
    auto& tweens = rt.AddSystem<engine::Tweens>();
    // Sized before the tweens are made; each setter then writes only its own slot.
    std::vector<float> values(size_t(count), 0.0f);
    for (int i = 0; i < count; ++i)
        engine::Tweens::Value(0, 1, kDuration, [&values, i](float v) { values[size_t(i)] = v; });
    tweens.Advance(kDt, kDt);
    for (auto _ : state) tweens.Advance(kDt, kDt);
    // Counts the values as used, so the compiler cannot drop the setters' writes.
    benchmark::DoNotOptimize(values.data());
    ReportPerTween(state, count);
}
BENCHMARK(BM_ValueTweens)->ArgName("tweens")->Arg(5000);

// The same tweens through whole headless frames, to see what the frame adds around them.
void BM_PositionTweensInFrames(benchmark::State& state) {
    const int count = int(state.range(0));
    engine::Runtime rt;
    rt.AddSystem<engine::Tweens>();
    for (int i = 0; i < count; ++i) {
        auto* g = rt.ActiveScene().CreateObject("T");
        engine::Tweens::Move(g->transform(), {float(i), 1, 2}, kDuration);
    }
    rt.Step(kDt);
    // Compare with the unparented row of BM_PositionTweens, which makes the same 5000 moves
    // without the frame.
    for (auto _ : state) rt.Step(kDt);
    ReportPerTween(state, count);
}
BENCHMARK(BM_PositionTweensInFrames)->ArgName("tweens")->Arg(5000);

}  // namespace
