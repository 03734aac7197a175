#pragma once

#include <functional>
#include <memory>
#include <string>

#include <gtest/gtest.h>
#include <glm/vec3.hpp>

#include "engine/content/content.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/runtime.h"
#include "engine/core/time.h"
#include "engine/engine_types.h"
#include "engine/math/animation_curve.h"
#include "engine/prefs/pref_store.h"
#include "engine/prefs/prefs.h"
#include "engine/ui/text.h"
#include "game/core/game_systems.h"
#include "game/economy/upgrade_data.h"
#include "game/game_types.h"
#include "game/player/pickable.h"
#include "game/player/player_controller.h"
#include "game/shared/game_pool.h"
#include "game/shared/resource.h"

namespace station_test {

constexpr float kDt = 1.0f / 60.0f;

// A headless world for the stations: a memory preference store, tweens, the pool with an item
// template per resource (tests/game/economy/fixtures/stations) and a standing player. Objects are built
// unwoken and woken together, as content does, so fields are set before anything is created.
class StationWorld : public ::testing::Test {
protected:
    StationWorld() {
        engine::Prefs::Install(store.get());
        engine::RegisterEngineTypes();
        RegisterGameTypes();
        AddGameSystems(rt, {.tweens = true, .content = "tests/game/economy/fixtures/stations"});
        content = &engine::Content::Current();
        rt.ActiveScene().CreateObject("GamePool")->AddComponent<GamePool>();
        player = rt.ActiveScene().CreateObject("Player")->AddComponent<PlayerController>();
        player->transform().SetPosition({3, 0, 0});
        player->IsStanding = true;
        wood = &Asset<Resource>("Wood");
        iron = &Asset<Resource>("Iron");
        coin = &Asset<Resource>("Coin");
        // As the catalogue loads them at start, so their counts may be saved.
        for (Resource* r : {wood, iron, coin}) r->Load();
    }
    ~StationWorld() override { engine::Prefs::Install(nullptr); }

    template <class T>
    T& Asset(const std::string& name) {
        return content->LoadAsset<T>(name);
    }

    // An object under construction: add components and set their fields, then Wake it.
    engine::GameObject* Unbuilt(const std::string& name, engine::Transform* parent = nullptr) {
        return rt.ActiveScene().CreateUnbuilt(name, parent);
    }
    void Wake(engine::GameObject* root) { rt.ActiveScene().Awaken(*root); }

    // An upgrade whose price and value are straight lines through the given levels.
    UpgradeData* MakeUpgrade(const std::string& name, engine::AnimationCurve cost,
                             engine::AnimationCurve value, Resource* paying, int32_t id = 0) {
        engine::GameObject* g = Unbuilt(name);
        auto* data = g->AddComponent<UpgradeData>();
        data->ID = id;
        data->ResourceCost = paying;
        data->CostIncreaseCurve = std::move(cost);
        data->ValueIncreaseCurve = std::move(value);
        Wake(g);
        return data;
    }
    // A fixed value: the price curve climbs from 10 to 100 over 9 levels.
    UpgradeData* FixedUpgrade(const std::string& name, float value, int32_t id = 0) {
        return MakeUpgrade(name, engine::AnimationCurve::Linear(0, 10, 9, 100),
                           engine::AnimationCurve::Linear(0, value, 9, value), coin, id);
    }

    void Frame(int n = 1) {
        for (int i = 0; i < n; ++i) rt.Step(kDt);
    }
    void Seconds(float s) {
        const double end = engine::Time::timeAsDouble() + s;
        while (engine::Time::timeAsDouble() < end - 1e-6) Frame();
    }
    // Runs frames until the condition holds; false after `limit` seconds.
    bool Until(const std::function<bool()>& done, float limit = 10.0f) {
        const double end = engine::Time::timeAsDouble() + limit;
        while (!done()) {
            if (engine::Time::timeAsDouble() > end) return false;
            Frame();
        }
        return true;
    }

    // Items of the pool in use right now.
    int ItemsInFlight() { return int(rt.ActiveScene().FindObjectsOfType<Pickable>().size()); }

    static std::string Label(const engine::GameObject* g) {
        const auto* t = g ? g->GetComponent<engine::Text>() : nullptr;
        return t ? t->Value : "<no label>";
    }

    std::unique_ptr<engine::PrefStore> store =
        engine::PrefStore::Open(std::string(engine::PrefStore::kMemoryPath));
    engine::Runtime rt;
    engine::LogCapture log;
    engine::Content* content = nullptr;
    PlayerController* player = nullptr;
    Resource* wood = nullptr;
    Resource* iron = nullptr;
    Resource* coin = nullptr;
};

}  // namespace station_test
