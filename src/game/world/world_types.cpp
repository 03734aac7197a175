#include "game/world/world_types.h"

#include "engine/core/type_registry.h"
#include "game/economy/station_types.h"
#include "game/world/key_bubble.h"
#include "game/world/key_collectible.h"
#include "game/world/key_panel.h"
#include "game/world/level.h"
#include "game/world/progression_panel.h"
#include "game/world/progression_panel_entry.h"
#include "game/world/unlock_camera.h"
#include "game/world/unlockable.h"

void RegisterWorldTypes() {
    auto& r = engine::TypeRegistry::Instance();
    // Before GMgr (-100), whose first launch uses Level::Instance(), and before every site,
    // generator and station (UpgradeData at -55, the sites at -50, the rest later), so their numbers exist
    // before any of them reads its key. Its Start runs first for the same reason.
    r.RegisterComponent<Level>("Level", -200);
    r.RegisterComponent<Unlockable>("Unlockable");
    r.RegisterComponent<UnlockCamera>("UnlockCamera");
    r.RegisterComponent<ProgressionPanelEntry>("ProgressionPanelEntry");
    r.RegisterComponent<ProgressionPanel>("ProgressionPanel");
    r.RegisterComponent<KeyPanel>("KeyPanel");
    r.RegisterComponent<KeyBubble>("KeyBubble");
    r.RegisterComponent<KeyCollectible>("KeyCollectible");
    RegisterStationTypes();
}
