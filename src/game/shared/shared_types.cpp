#include "game/shared/shared_types.h"

#include "engine/core/type_registry.h"
#include "game/shared/game_pool.h"
#include "game/shared/generic_poolable.h"
#include "game/shared/menu_pool.h"
#include "game/shared/movable_poolable.h"
#include "game/shared/poolable_object.h"
#include "game/shared/template_pool.h"

void RegisterSharedTypes() {
    auto& r = engine::TypeRegistry::Instance();
    // The pools depend on nothing but content, and anything may spawn from them at its creation.
    r.RegisterComponent<GamePool>("GamePool", -260);
    r.RegisterComponent<MenuPool>("MenuPool", -260);
    r.RegisterComponent<PoolableObject>("PoolableObject");
    r.RegisterComponent<GenericPoolable>("GenericPoolable");
    r.RegisterComponent<MovablePoolable>("MovablePoolable");
    r.RegisterComponent<TemplatePool>("TemplatePool");
}
