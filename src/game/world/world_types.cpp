/*
 * Ties each component class of the world to a string name in the one shared type registry, all in
 * a single call; nothing is registered until that call is made.
 */
#include "game/world/world_types.h"

#include "engine/core/type_registry.h"
#include "game/core/execution_order.h"
#include "game/world/gmgr.h"
#include "game/world/health.h"
#include "game/world/health_bar.h"
#include "game/world/key_collectible.h"
#include "game/world/level.h"
#include "game/world/loot_spawner.h"
#include "game/world/progression_panel.h"
#include "game/world/progression_panel_entry.h"
#include "game/world/world_layout.h"

void RegisterWorldTypes() {
    auto& r = engine::TypeRegistry::Instance();
    // The name is a literal of its own, so renaming the class leaves the registered name as it
    // was.
    r.RegisterComponent<Level>("Level", ExecutionOrder::Level);
    r.RegisterComponent<GMgr>("GMgr", ExecutionOrder::GMgr);
    // No order is passed from here to KeyCollectible, so these take whatever RegisterComponent
    // defaults to.
    r.RegisterComponent<Health>("Health");
    r.RegisterComponent<HealthBar>("HealthBar");
    r.RegisterComponent<LootSpawner>("LootSpawner");
    r.RegisterComponent<ProgressionPanelEntry>("ProgressionPanelEntry");
    r.RegisterComponent<ProgressionPanel>("ProgressionPanel");
    r.RegisterComponent<KeyCollectible>("KeyCollectible");
    r.RegisterComponent<WorldLayout>("WorldLayout", ExecutionOrder::WorldLayout);
}
