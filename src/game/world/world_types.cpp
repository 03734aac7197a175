#include "game/world/world_types.h"

#include "engine/core/type_registry.h"
#include "game/world/level.h"

void RegisterWorldTypes() {
    auto& r = engine::TypeRegistry::Instance();
    // GMgr uses Level::Instance() at its creation.
    r.RegisterComponent<Level>("Level", -200);
}
