// Durable preference writes: each Set is its own committed transaction on a real file, as in play.
#include <stdlib.h>

#include <filesystem>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>

#include "engine/prefs/pref_store.h"

namespace {

namespace fs = std::filesystem;

class BenchDir {
public:
    BenchDir() {
        std::string pattern = (fs::temp_directory_path() / "pref_bench-XXXXXX").string();
        if (mkdtemp(pattern.data())) path_ = pattern;
    }
    ~BenchDir() {
        std::error_code ec;
        fs::remove_all(path_, ec);
    }
    std::string File(std::string_view name) const { return (path_ / name).string(); }

private:
    fs::path path_;
};

// A save holds a few hundred keys; writes cycle through them like counters changing in play.
std::vector<std::string> Keys() {
    std::vector<std::string> keys;
    for (int i = 0; i < 500; ++i) keys.push_back("built_buildings" + std::to_string(i));
    return keys;
}

template <class Write>
void RunWrites(benchmark::State& state, Write write) {
    BenchDir dir;
    const std::string path = dir.File("prefs.db");
    auto store = engine::PrefStore::Open(path);
    if (store->Path() != path) {
        state.SkipWithError("the store fell back to memory");
        return;
    }
    const std::vector<std::string> keys = Keys();
    size_t i = 0;
    for (auto _ : state) {
        write(*store, keys[i % keys.size()], i);
        ++i;
    }
    state.SetItemsProcessed(state.iterations());
}

void BM_PrefDurableIntWrites(benchmark::State& state) {
    RunWrites(state,
              [](engine::PrefStore& s, const std::string& k, size_t i) { s.SetInt(k, static_cast<int>(i)); });
}
BENCHMARK(BM_PrefDurableIntWrites)->UseRealTime();  // the wait is in the kernel, not on our CPU

// The 64-bit counters and time stamps are stored as decimal text.
void BM_PrefDurableStringWrites(benchmark::State& state) {
    RunWrites(state, [](engine::PrefStore& s, const std::string& k, size_t i) {
        s.SetString(k, std::to_string(-8'585'000'000'000'000'000 + static_cast<int64_t>(i)));
    });
}
BENCHMARK(BM_PrefDurableStringWrites)->UseRealTime();

void BM_PrefReads(benchmark::State& state) {
    BenchDir dir;
    auto store = engine::PrefStore::Open(dir.File("prefs.db"));
    const std::vector<std::string> keys = Keys();
    for (size_t i = 0; i < keys.size(); ++i) store->SetInt(keys[i], static_cast<int>(i));
    size_t i = 0;
    for (auto _ : state) benchmark::DoNotOptimize(store->GetInt(keys[i++ % keys.size()], 0));
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_PrefReads);

}  // namespace
