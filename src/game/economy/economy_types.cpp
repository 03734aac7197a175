#include "game/economy/economy_types.h"

#include "engine/core/type_registry.h"
#include "game/economy/deliverable.h"
#include "game/economy/resource.h"
#include "game/economy/resource_mgr.h"
#include "game/economy/resource_spawn_point.h"
#include "game/economy/resource_view.h"
#include "game/player/pickable.h"
#include "game/player/pickable_canvas.h"
#include "game/player/wood_stack.h"

void RegisterEconomyTypes() {
    auto& r = engine::TypeRegistry::Instance();
    r.RegisterAsset<Resource>("Resource");
    // After GMgr's first-launch erase, so the counts it loads at creation are the kept ones.
    r.RegisterComponent<ResourceMgr>("ResourceMgr", -60);
    // After Level has numbered the sites and GMgr has stored their full costs: a site reads its
    // saved cost at creation, and a missing one reads as built.
    r.RegisterComponent<Deliverable>("Deliverable", -50);
    // After the game pool it fills the pile from, and after the first-launch erase of its flag.
    r.RegisterComponent<WoodStack>("WoodStack", -50);
    r.RegisterComponent<ResourceSpawnPoint>("ResourceSpawnPoint");
    r.RegisterComponent<ResourceView>("ResourceView");
    r.RegisterComponent<Pickable>("Pickable");
    r.RegisterComponent<PickableCanvas>("PickableCanvas");
}
