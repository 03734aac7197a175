#include "game/economy/station_types.h"

#include "engine/core/type_registry.h"
#include "game/economy/lab.h"
#include "game/economy/market_trade_view.h"
#include "game/economy/market_ui.h"
#include "game/economy/mine.h"
#include "game/economy/resource_generator.h"
#include "game/economy/upgrade_data.h"
#include "game/economy/upgrade_data_view.h"
#include "game/economy/wood_carrier.h"

// Creation order (lower first), between GMgr (-100) and the default 0:
//   -55  UpgradeData        reads its level after Level (-200) numbered it and GMgr's first-launch
//                           erase; before the sites (-50) whose finish lists switch on the
//                           generators and the mine that read its Value
//     0  ResourceGenerator, Mine, WoodCarrier, MarketUI (after ResourceMgr, -60)
//    10  UpgradeDataView, MarketTradeView   show a level and a resource count already loaded
void RegisterStationTypes() {
    auto& r = engine::TypeRegistry::Instance();
    r.RegisterComponent<UpgradeData>("UpgradeData", -55);
    r.RegisterComponent<ResourceGenerator>("ResourceGenerator");
    r.RegisterComponent<Mine>("Mine");
    r.RegisterComponent<WoodCarrier>("WoodCarrier");
    r.RegisterComponent<UpgradeDataView>("UpgradeDataView", 10);
    r.RegisterComponent<MarketUI>("MarketUI");
    // After the lab's own site, whose load it overrides with the lab's keys.
    r.RegisterComponent<Lab>("Lab");
    r.RegisterComponent<MarketTradeView>("MarketTradeView", 10);
}
