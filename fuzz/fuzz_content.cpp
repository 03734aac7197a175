// Any bytes given as a scene file either load or fail with a content error; nothing else escapes.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>

#include "engine/content/content.h"
#include "engine/core/runtime.h"
#include "engine/engine_types.h"
#include "engine/prefs/pref_store.h"
#include "engine/prefs/prefs.h"
#include "game/game_types.h"

namespace {
namespace fs = std::filesystem;

// The game's own content (run from the repo root) beside a scene folder holding the input, so it may refer
// to every real template and asset.
const fs::path& Folder() {
    static const fs::path dir = [] {
        const fs::path d = fs::temp_directory_path() / ("timberhold-fuzz-" + std::to_string(::getpid()));
        fs::create_directories(d / "scenes");
        for (const char* part : {"assets", "templates"})
            fs::create_directory_symlink(fs::absolute(fs::path("content") / part), d / part);
        return d;
    }();
    return dir;
}
}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    engine::RegisterEngineTypes();
    RegisterGameTypes();
    static auto store = engine::PrefStore::Open(std::string(engine::PrefStore::kMemoryPath));
    engine::Prefs::Install(store.get());
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::ofstream(Folder() / "scenes" / "Fuzz.json", std::ios::binary)
        .write(reinterpret_cast<const char*>(data), std::streamsize(size));
    engine::Runtime rt;
    rt.AddSystem<engine::Content>(Folder().string());
    try {
        rt.LoadSceneNow("Fuzz");
    } catch (const engine::ContentError&) {
    }
    return 0;
}
