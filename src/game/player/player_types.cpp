#include "game/player/player_types.h"

#include "engine/core/type_registry.h"

void RegisterPlayerTypes() {
    auto& r = engine::TypeRegistry::Instance();
    (void)r;
}
