/*
 * Adds the economy's components to the engine's type registry, each under a string name that goes
 * with its C++ type. Some entries also pass an ExecutionOrder value; the others leave that
 * argument out and take whatever RegisterComponent does by default.
 */
#include "game/economy/economy_types.h"

#include "engine/core/type_registry.h"
#include "game/core/execution_order.h"
#include "game/economy/building_footprint.h"
#include "game/economy/damagable.h"
#include "game/economy/deliverable.h"
#include "game/economy/fragmentable.h"
#include "game/economy/market_trade_view.h"
#include "game/economy/market_ui.h"
#include "game/economy/mine.h"
#include "game/economy/player_upgrader.h"
#include "game/economy/resource_generator.h"
#include "game/economy/resource_mgr.h"
#include "game/economy/resource_spawn_point.h"
#include "game/economy/resource_view.h"
#include "game/economy/upgrade_data.h"
#include "game/economy/upgrade_data_view.h"
#include "game/economy/wood_carrier.h"

void RegisterEconomyTypes() {
    auto& r = engine::TypeRegistry::Instance();
    // MarketUI copies the manager's AllResources once, in its Awake, and does not try again if
    // Instance() is null. The manager therefore has to be up before the market wakes, which
    // matters when changing the order of either entry.
    r.RegisterComponent<ResourceMgr>("ResourceMgr", ExecutionOrder::ResourceMgr);
    r.RegisterComponent<Deliverable>("Deliverable", ExecutionOrder::Deliverable);
    r.RegisterComponent<ResourceSpawnPoint>("ResourceSpawnPoint");
    r.RegisterComponent<Damagable>("Damagable");
    r.RegisterComponent<Fragmentable>("Fragmentable");
    r.RegisterComponent<ResourceView>("ResourceView");
    r.RegisterComponent<UpgradeData>("UpgradeData", ExecutionOrder::UpgradeData);
    r.RegisterComponent<ResourceGenerator>("ResourceGenerator");
    r.RegisterComponent<Mine>("Mine");
    r.RegisterComponent<WoodCarrier>("WoodCarrier");
    r.RegisterComponent<PlayerUpgrader>("PlayerUpgrader");
    r.RegisterComponent<UpgradeDataView>("UpgradeDataView", ExecutionOrder::Views);
    r.RegisterComponent<MarketUI>("MarketUI");
    // Shares the Views order with UpgradeDataView, so neither of the two may count on running
    // before the other by this value alone.
    r.RegisterComponent<MarketTradeView>("MarketTradeView", ExecutionOrder::Views);
    r.RegisterComponent<BuildingFootprint>("BuildingFootprint");
}
