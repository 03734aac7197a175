// Per-frame cost of the engine core: component dispatch, waiting routines, event raises.
#include <benchmark/benchmark.h>

#include "engine/core/event.h"
#include "engine/core/runtime.h"

namespace {

class Ticker final : public engine::Behaviour {
public:
    int ticks = 0;

private:
    void Update() override { benchmark::DoNotOptimize(++ticks); }
};

class Idle final : public engine::Behaviour {};

constexpr float kDt = 1.0f / 60.0f;

// One frame with N components that have an Update; reported per component.
void BM_UpdateDispatch(benchmark::State& state) {
    engine::Runtime rt;
    const int n = int(state.range(0));
    for (int i = 0; i < n; ++i) rt.ActiveScene().CreateObject("t")->AddComponent<Ticker>();
    rt.Step(kDt);
    for (auto _ : state) rt.Step(kDt);
    state.SetItemsProcessed(state.iterations() * n);
    state.counters["ns_per_component"] = benchmark::Counter(
        double(n), benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_UpdateDispatch)->Arg(10000)->Unit(benchmark::kMicrosecond);

engine::Routine LongWait() {
    co_await engine::WaitForSeconds{1e9f};
}

// One frame with N routines that are waiting; reported per routine.
void BM_WaitingRoutines(benchmark::State& state) {
    engine::Runtime rt;
    const int n = int(state.range(0));
    auto* host = rt.ActiveScene().CreateObject("host")->AddComponent<Idle>();
    for (int i = 0; i < n; ++i) host->StartRoutine(LongWait());
    rt.Step(kDt);
    for (auto _ : state) rt.Step(kDt);
    state.SetItemsProcessed(state.iterations() * n);
    state.counters["ns_per_routine"] = benchmark::Counter(
        double(n), benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_WaitingRoutines)->Arg(10000)->Unit(benchmark::kMicrosecond);

// 100,000 raises of an event with one handler.
void BM_EventRaises(benchmark::State& state) {
    engine::Event<int> ev;
    int sum = 0;
    auto sub = ev.Subscribe([&](int v) { sum += v; });
    for (auto _ : state) {
        for (int i = 0; i < 100000; ++i) ev.Raise(i);
        benchmark::DoNotOptimize(sum);
    }
    state.SetItemsProcessed(state.iterations() * 100000);
}
BENCHMARK(BM_EventRaises)->Unit(benchmark::kMicrosecond);

}  // namespace
