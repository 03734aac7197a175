#include "game/battle/battle_types.h"

#include "engine/core/type_registry.h"

void RegisterBattleTypes() {
    auto& r = engine::TypeRegistry::Instance();
    (void)r;
}
