#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include <gtest/gtest.h>
#include <glm/vec3.hpp>

#include "engine/content/content.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/runtime.h"
#include "engine/core/time.h"
#include "engine/engine_types.h"
#include "engine/prefs/pref_store.h"
#include "engine/prefs/prefs.h"
#include "game/core/game_systems.h"
#include "game/core/unlock_progress.h"
#include "game/economy/deliverable.h"
#include "game/economy/resource_mgr.h"
#include "game/game_types.h"
#include "game/player/pickable.h"
#include "game/player/player_controller.h"
#include "game/shared/resource.h"

namespace economy_test {

constexpr float kDt = 1.0f / 60.0f;

// Stands in for the lab's stage list: as many stages open as the test says.
class StagesOpened final : public UnlockProgress {
public:
    StagesOpened() { Provide(); }
    int count = 0;

private:
    int OpenStages() const override { return count; }
};

// A headless run of the economy fixture scene over a preference store that outlives the run, so
// a test can quit and start the game again on the same saved values.
class EconomyFixture : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        engine::RegisterEngineTypes();
        RegisterGameTypes();
    }

    EconomyFixture() : store(engine::PrefStore::Open(std::string(engine::PrefStore::kMemoryPath))) {
        engine::Prefs::Install(store.get());
    }
    ~EconomyFixture() override {
        run.reset();
        engine::Prefs::Install(nullptr);
    }

    // Starts the game; what the first launch would store for each site comes first unless kept.
    void Launch(bool storeSiteCosts = true) {
        run.reset();
        if (storeSiteCosts) {
            engine::Prefs::SetInt("DeliverableCostLeft1", 10);
            engine::Prefs::SetInt("DeliverableCostLeft2", 1000);
            engine::Prefs::SetInt("DeliverableCostLeft3", 40);
        }
        Restart();
    }
    // Ends the run as a killed process would (nothing saved on the way out) and starts again on
    // the same store.
    // `beforeFirstFrame` runs between the scene's load and its first frame (and so its starts).
    void Restart(const char* scene = "Economy", const std::function<void()>& beforeFirstFrame = {}) {
        Pickable::pickUpSoundThrottle = Pickable::deliverSoundThrottle = 0;
        run.reset();
        run.emplace();
        AddGameSystems(*run,
                       {.physics = true, .tweens = true, .content = "tests/game/economy/fixtures/economy"});
        engine::Time::SetTimeScale(1);
        ASSERT_TRUE(run->LoadSceneNow(scene));
        player = PlayerController::Instance();
        if (beforeFirstFrame) beforeFirstFrame();
        Frames(1);
    }

    void Frames(int n) {
        for (int i = 0; i < n; ++i) run->Step(kDt);
    }
    void Seconds(float s) { Frames(int(s / kDt + 0.5f)); }

    engine::GameObject* Find(const std::string& path) { return run->ActiveScene().Find(path); }
    Deliverable& Site(const std::string& name) { return *Find(name)->GetComponent<Deliverable>(); }
    static Resource& Res(const std::string& name) { return *ResourceMgr::Get(name); }

    // The player walks onto a site (or anywhere) and lifts the finger.
    void StandAt(const glm::vec3& where) {
        player->transform().SetPosition(where);
        player->IsStanding = true;
        Frames(2);
    }
    void StandOn(const std::string& site) { StandAt(Find(site)->transform().Position()); }
    void WalkAway() { StandAt({0, 0, -50}); }

    int Flying(const std::string& templateName) {
        int n = 0;
        for (const Pickable* p : run->ActiveScene().FindObjectsOfType<Pickable>())
            n += p->gameObject().Name() == templateName && p->gameObject().ActiveInHierarchy();
        return n;
    }

    std::unique_ptr<engine::PrefStore> store;
    std::optional<engine::Runtime> run;
    engine::LogCapture log;
    PlayerController* player = nullptr;
};

}  // namespace economy_test
