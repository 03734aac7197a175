#pragma once

#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "engine/content/content.h"
#include "engine/core/runtime.h"
#include "engine/engine_types.h"
#include "engine/prefs/pref_store.h"
#include "engine/prefs/prefs.h"
#include "game/core/const.h"
#include "game/core/game_systems.h"
#include "game/game_types.h"
#include "game/world/level.h"

namespace main_scene_test {

// The real content with physics, tweens and a store in memory; a test loads the main scene (or
// another) into it and finds it as a new game does.
class MainSceneFixture : public ::testing::Test {
protected:
    explicit MainSceneFixture(engine::EngineSystems systems = {
                                  .physics = true, .tweens = true, .content = "content"}) {
        engine::Prefs::Install(store.get());
        engine::RegisterEngineTypes();
        RegisterGameTypes();
        AddGameSystems(rt, systems);
        engine::Content::Current().LoadAsset<Tarvex::Constants::Const>("Const");
    }
    ~MainSceneFixture() override { engine::Prefs::Install(nullptr); }

    std::unique_ptr<engine::PrefStore> store =
        engine::PrefStore::Open(std::string(engine::PrefStore::kMemoryPath));
    engine::Runtime rt;
};

}  // namespace main_scene_test
