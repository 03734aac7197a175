#pragma once

#include <string>

#include <gtest/gtest.h>
#include <glm/vec3.hpp>

#include "engine/content/content.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/runtime.h"
#include "engine/core/time.h"
#include "engine/engine_types.h"
#include "engine/physics/sphere_collider.h"
#include "game/core/game_systems.h"
#include "game/game_types.h"
#include "game/player/pickable.h"
#include "game/player/player_controller.h"
#include "game/player/weapon.h"
#include "game/shared/game_pool.h"
#include "game/shared/resource.h"

namespace harvest_test {

constexpr float kDt = 1.0f / 60.0f;

// A headless world with the game pool of the harvest fixtures, a player whose weapon trigger
// sits in front of it, and swings driven by hand through the character's swing events.
class HarvestFixture : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        engine::RegisterEngineTypes();
        RegisterGameTypes();
    }

    explicit HarvestFixture(const char* contentDir = "tests/game/world/fixtures/harvest") {
        AddGameSystems(rt, {.physics = true, .tweens = true, .content = contentDir});
        engine::Time::SetTimeScale(1);
        rt.ActiveScene().CreateObject("Pools")->AddComponent<GamePool>();
        engine::GameObject* body = rt.ActiveScene().CreateObject("Player");
        engine::GameObject* strike = rt.ActiveScene().CreateObject("Strike", &body->transform());
        strike->transform().SetLocalPosition({0, 0.5f, 0.6f});
        weaponTrigger = strike->AddComponent<engine::SphereCollider>();
        weaponTrigger->IsTrigger = true;
        weaponTrigger->Radius = 0.5f;
        weaponTrigger->SetEnabled(false);
        weapon = strike->AddComponent<Weapon>();
        weapon->BelongsToPlayer = true;
        player = body->AddComponent<PlayerController>();
        player->Weapon = weapon;
        player->WeaponCollider = weaponTrigger;
    }
    ~HarvestFixture() override { engine::Time::SetTimeScale(1); }

    void Frames(int n) {
        for (int i = 0; i < n; ++i) rt.Step(kDt);
    }
    void Seconds(float s) { Frames(int(s / kDt + 0.5f)); }

    // A target from the fixtures in front of the player, grown to full size.
    engine::GameObject& Place(const std::string& templateName) {
        engine::GameObject* g = engine::Instantiate(templateName);
        g->transform().SetPosition({0, 0, 1.2f});
        Seconds(1.6f);
        return *g;
    }

    // One blow: the weapon is live for a few physics steps between the two swing events.
    void Swing() {
        player->OnSwingStart();
        Frames(4);
        player->OnSwingEnd();
        Frames(1);
    }

    int FlyingItems(const std::string& templateName) {
        int n = 0;
        for (const Pickable* p : rt.ActiveScene().FindObjectsOfType<Pickable>())
            n += p->gameObject().Name() == templateName;
        return n;
    }

    static Resource& Asset(const std::string& name) {
        return engine::Content::Current().LoadAsset<Resource>(name);
    }

    engine::Runtime rt;
    engine::LogCapture log;
    PlayerController* player = nullptr;
    Weapon* weapon = nullptr;
    engine::SphereCollider* weaponTrigger = nullptr;
};

}  // namespace harvest_test
