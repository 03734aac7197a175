/*
 * Writes small scene files with one bad component each and expects loading to fail with an error
 * that names the file, component, field and reason. Every case goes through the same steps: write
 * the scene, load it in a new runtime, inspect the exception, then confirm that the preference
 * store is still empty. The store is shared by all cases, so a key written by one would also show
 * up in those after it.
 */
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/content/content.h"
#include "engine/core/runtime.h"
#include "engine/engine_types.h"
#include "engine/prefs/pref_store.h"
#include "engine/prefs/prefs.h"
#include "game/game_types.h"

namespace {

namespace fs = std::filesystem;

// Content the game cannot run with is refused at load, before any of it touches the saved state.
TEST(ContentLimitsTest, ListsAndCountsTheGameCannotRunWithAreContentErrors) {
    struct Case {
        const char* scene;
        const char* component;
        const char* field;
        const char* message;
    };
    // Some cases sit just outside a limit, such as 0 where counts start at 1. A count of
    // 3000000000 exceeds the 32-bit maximum of 2147483647 and fails on conversion, before a range
    // can apply. In the layout case, spots 1 and 0 cover both plots, while 0 and 0 repeat one, so
    // the arrangement at zero-based index 1 is refused.
    const Case cases[] = {
        {R"({"type": "TowerDefense", "Waves": []})", "TowerDefense", "Waves", "0 is outside 1..1000"},
        {R"({"type": "TowerDefense", "Waves": [{"Count": 0}]})", "TowerDefense", "Waves",
         "0 is outside 1..10000"},
        {R"({"type": "TowerDefense", "Waves": [{"Count": -4}]})", "TowerDefense", "Waves", "-4 is outside"},
        {R"({"type": "TowerDefense", "Waves": [{"Count": 3000000000}]})", "TowerDefense", "Waves",
         "does not fit"},
        {R"({"type": "ResourceMgr", "AllResources": []})", "ResourceMgr", "AllResources",
         "0 is outside 1..64"},
        {R"({"type": "Enemy", "RunDodge": 1})", "Enemy", "RunDodge", "must lie in 0..0.9"},
        {R"({"type": "Enemy", "ShieldHP": -1})", "Enemy", "ShieldHP", "must be 0 or more"},
        {R"({"type": "Enemy", "ShieldHP": 3})", "Enemy", "Shield", "needs its shield's model"},
        {R"({"type": "WorldLayout", "Plots": [{"Name": "A", "Parts": ["."]}, {"Name": "B", "Parts": ["."]}],
             "Arrangements": [{"Spots": [1, 0]}, {"Spots": [0, 0]}]})",
         "WorldLayout", "Arrangements", "arrangement 1 does not give each of the 2 plots one spot"},
        {R"({"type": "WorldLayout", "Plots": [{"Name": "A", "Parts": []}]})", "WorldLayout", "Plots",
         "plot \"A\" has no parts"},
    };
    engine::RegisterEngineTypes();
    RegisterGameTypes();
    auto store = engine::PrefStore::Open(std::string(engine::PrefStore::kMemoryPath));
    engine::Prefs::Install(store.get());
    const fs::path dir = fs::temp_directory_path() / ("timberhold-limits-" + std::to_string(::getpid()));
    fs::create_directories(dir / "scenes");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.scene);
        // The temporary stream closes at the end of this statement, so the whole file is on disk
        // before the load reads it. Each case overwrites the previous one.
        std::ofstream(dir / "scenes" / "Hostile.json")
            << R"({"objects": [{"name": "Arena", "components": [)" << c.scene << "]}]}";
        engine::Runtime rt;
        rt.AddSystem<engine::Content>(dir.string());
        try {
            rt.LoadSceneNow("Hostile");
            // Reached only if the load did not throw; without it, an accepted bad scene would pass
            // unnoticed.
            ADD_FAILURE() << "loaded";
        } catch (const engine::ContentError& e) {
            EXPECT_EQ(e.File(), (dir / "scenes" / "Hostile.json").string());
            EXPECT_EQ(e.Component(), c.component);
            // A prefix match lets the reported field carry further detail after the name.
            EXPECT_THAT(e.Field(), ::testing::StartsWith(c.field));
            EXPECT_THAT(e.Message(), ::testing::HasSubstr(c.message));
        }
        EXPECT_TRUE(store->Dump().empty()) << "nothing was saved";
    }
    engine::Prefs::Install(nullptr);
    fs::remove_all(dir);
}

}  // namespace
