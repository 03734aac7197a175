#include "game/player/player_types.h"

#include "engine/core/type_registry.h"
#include "game/player/player_controller.h"
#include "game/player/player_upgrader.h"
#include "game/player/weapon.h"
#include "game/world/damagable.h"
#include "game/world/fragmentable.h"
#include "game/world/health.h"
#include "game/world/health_bar.h"
#include "game/world/loot_spawner.h"

void RegisterPlayerTypes() {
    auto& r = engine::TypeRegistry::Instance();
    // After Controls, whose flags it polls each frame; before the rest, which reach it as the singleton.
    r.RegisterComponent<PlayerController>("PlayerController", -70);
    r.RegisterComponent<Weapon>("Weapon");
    r.RegisterComponent<PlayerUpgrader>("PlayerUpgrader");
    r.RegisterComponent<Damagable>("Damagable");
    r.RegisterComponent<Fragmentable>("Fragmentable");
    r.RegisterComponent<Health>("Health");
    r.RegisterComponent<HealthBar>("HealthBar");
    r.RegisterComponent<LootSpawner>("LootSpawner");
}
