#include "game/economy/economy_types.h"

#include "engine/core/type_registry.h"

void RegisterEconomyTypes() {
    auto& r = engine::TypeRegistry::Instance();
    (void)r;
}
