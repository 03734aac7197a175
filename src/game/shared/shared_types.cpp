/*
 * Ties C++ classes to string names in the one registry instance, with separate calls for
 * components and for the asset.
 */
#include "game/shared/shared_types.h"

#include "engine/core/type_registry.h"
#include "game/core/execution_order.h"
#include "game/shared/game_pool.h"
#include "game/shared/generic_poolable.h"
#include "game/shared/menu_pool.h"
#include "game/shared/movable_poolable.h"
#include "game/shared/poolable_object.h"
#include "game/shared/resource.h"
#include "game/shared/template_pool.h"

void RegisterSharedTypes() {
    auto& r = engine::TypeRegistry::Instance();
    r.RegisterComponent<GamePool>("GamePool", ExecutionOrder::GamePool);
    r.RegisterComponent<MenuPool>("MenuPool", ExecutionOrder::MenuPool);
    // The name strings stand apart from the C++ names: renaming a class leaves its registered name
    // as it was unless the string is edited too.
    r.RegisterComponent<PoolableObject>("PoolableObject");
    r.RegisterComponent<GenericPoolable>("GenericPoolable");
    r.RegisterComponent<MovablePoolable>("MovablePoolable");
    r.RegisterAsset<Resource>("Resource");
    r.RegisterComponent<TemplatePool>("TemplatePool");
}
