#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <glm/mat4x4.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "engine/content/content.h"
#include "engine/content/template_ref.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/core/runtime.h"
#include "engine/core/time.h"
#include "engine/engine_types.h"
#include "engine/physics/rigidbody.h"
#include "engine/physics/sphere_collider.h"
#include "engine/platform/application.h"
#include "engine/platform/input.h"
#include "engine/platform/screen.h"
#include "engine/prefs/pref_store.h"
#include "engine/prefs/prefs.h"
#include "engine/render/camera.h"
#include "game/battle/battle_button.h"
#include "game/battle/enemy.h"
#include "game/battle/tower.h"
#include "game/battle/tower_defense.h"
#include "game/core/const.h"
#include "game/core/game_systems.h"
#include "game/game_types.h"
#include "game/player/player_controller.h"
#include "game/services/vibration_mgr.h"
#include "game/shared/game_pool.h"
#include "game/shared/resource.h"
#include "game/ui/controls.h"
#include "game/world/level.h"

namespace battle_test {

constexpr float kDt = 1.0f / 60.0f;

// A headless battle over tests/game/battle/fixtures/battle: a memory store, physics with the game's
// layers, tweens, the pool, the pointer path (input, event system, Controls), a standing player
// and a world controller whose only arena is TestArena (a straight road along +x, attackable
// from x = 2, ending at x = 20; tower ground beside it at z = 4) and whose tower templates are
// Melee, Archer and Cannon. Start() builds it and runs the first frame, which prepares wave 0.
class BattleFixture : public ::testing::Test {
protected:
    BattleFixture() {
        engine::Prefs::Install(store.get());
        engine::RegisterEngineTypes();
        RegisterGameTypes();
        engine::Input::Reset();
        engine::Application::Reset();
        engine::Application::SetPlatform(engine::RuntimePlatform::LinuxPlayer);
        engine::Screen::SetDisplaySize(1080, 1920);
        engine::Random::Seed(7);
        VibrationMgr::ResetThrottles();
        AddGameSystems(rt, {.platform = true,
                            .events = true,
                            .physics = true,
                            .tweens = true,
                            .content = "tests/game/battle/fixtures/battle"});
        content = &engine::Content::Current();
        content->LoadAsset<Tarvex::Constants::Const>("Const");
        coin = &content->LoadAsset<Resource>("Coin");
        gem = &content->LoadAsset<Resource>("Gem");
        // As the catalogue loads them at start, so their counts may be saved.
        coin->Load();
        gem->Load();
    }
    ~BattleFixture() override {
        engine::Input::Reset();
        engine::Application::Reset();
        engine::Prefs::Install(nullptr);
    }

    // The world without its controller: pool, pointer, camera over the field, the player far
    // from the road, and the battle pad.
    void BuildSurroundings() {
        rt.ActiveScene().CreateObject("GamePool")->AddComponent<GamePool>();
        rt.ActiveScene().CreateObject("Controls")->AddComponent<Controls>();
        engine::GameObject* cam = rt.ActiveScene().CreateObject("Camera");
        cam->SetTag("MainCamera");
        camera = cam->AddComponent<engine::Camera>();
        camera->Orthographic = true;
        camera->OrthographicSize = 20;
        cam->transform().SetPosition({10, 30, 2});
        cam->transform().LookAt({10, 0, 2}, {0, 0, 1});
        engine::GameObject* p = Unbuilt("Player");
        p->AddComponent<engine::SphereCollider>()->Radius = 0.5f;
        p->AddComponent<engine::Rigidbody>()->IsKinematic = true;
        player = p->AddComponent<PlayerController>();
        Wake(p);
        player->transform().SetPosition({0, 0, -30});
        player->IsStanding = true;
        pad = content->Instantiate("Pad");
    }

    // Builds everything and runs the first frame: the arena is made and wave 0 prepared.
    void Start(std::function<void(Level&)> configure = {}) {
        BuildSurroundings();
        engine::GameObject* g = Unbuilt("World");
        level = g->AddComponent<Level>();
        level->TowerDefenses = {engine::TemplateRef("TestArena")};
        level->TowerPrefabs = {engine::TemplateRef("Melee"), engine::TemplateRef("Archer"),
                               engine::TemplateRef("Cannon")};
        level->BattleButton = pad;
        if (configure) configure(*level);
        Wake(g);
        Frame();
    }

    TD::TowerDefense* Arena() const { return TD::TowerDefense::Current(); }

    engine::GameObject* Unbuilt(const std::string& name, engine::Transform* parent = nullptr) {
        return rt.ActiveScene().CreateUnbuilt(name, parent);
    }
    void Wake(engine::GameObject* root) { rt.ActiveScene().Awaken(*root); }

    // A standing tower of a kind at a spot, placed as the shop places one.
    TD::Tower* PlaceTower(int kind, glm::vec3 at, int towerLevel = 0) {
        engine::GameObject* g = content->Instantiate(level->TowerPrefabs[size_t(kind)].Name());
        g->transform().SetPosition(at);
        auto* tower = g->GetComponent<TD::Tower>();
        tower->Initialize(towerLevel);
        tower->LoadTowerLevel();
        Arena()->OnTowerSpawned(*tower);
        return tower;
    }

    void Frame(int n = 1) {
        for (int i = 0; i < n; ++i) rt.Step(kDt);
    }
    void Seconds(float s) {
        const double end = engine::Time::timeAsDouble() + s;
        while (engine::Time::timeAsDouble() < end - 1e-6) Frame();
    }
    bool Until(const std::function<bool()>& done, float limit = 20.0f) {
        const double end = engine::Time::timeAsDouble() + limit;
        while (!done()) {
            if (engine::Time::timeAsDouble() > end) return false;
            Frame();
        }
        return true;
    }

    std::vector<TD::Enemy*> Enemies() { return rt.ActiveScene().FindObjectsOfType<TD::Enemy>(); }
    TD::Enemy* Enemy(size_t i) const {
        const auto& alive = Arena()->AliveEnemies;
        return i < alive.size() ? alive[i].Get() : nullptr;
    }

    // Where a world point shows on the screen, in pixels from the top-left.
    glm::vec2 ScreenOf(glm::vec3 world) const {
        const glm::vec4 clip = camera->Projection() * camera->View() * glm::vec4(world, 1.0f);
        const glm::vec2 ndc = glm::vec2(clip) / clip.w;
        return {(ndc.x + 1) * 0.5f * float(engine::Screen::width()),
                (1 - ndc.y) * 0.5f * float(engine::Screen::height())};
    }
    void Press(glm::vec2 p) {
        engine::Input::QueuePointerDown(0, p, engine::PointerKind::Mouse);
        Frame();
    }
    void DragTo(glm::vec2 p) {
        engine::Input::QueuePointerMove(0, p, engine::PointerKind::Mouse);
        Frame();
    }
    void Release(glm::vec2 p) {
        engine::Input::QueuePointerMove(0, p, engine::PointerKind::Mouse);
        engine::Input::QueuePointerUp(0, p, engine::PointerKind::Mouse);
        Frame();
    }
    void Tap(glm::vec2 p) {
        Press(p);
        Release(p);
    }

    std::unique_ptr<engine::PrefStore> store =
        engine::PrefStore::Open(std::string(engine::PrefStore::kMemoryPath));
    engine::Runtime rt;
    engine::LogCapture log;
    engine::Content* content = nullptr;
    Resource* coin = nullptr;
    Resource* gem = nullptr;
    engine::Camera* camera = nullptr;
    PlayerController* player = nullptr;
    engine::GameObject* pad = nullptr;
    Level* level = nullptr;
};

}  // namespace battle_test
