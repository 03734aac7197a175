/*
 * Enters the player's components in the engine's type registry, each under a name equal to its
 * class name. PlayerController and WoodStack also pass an execution order; the others are
 * registered without one.
 */
#include "game/player/player_types.h"

#include "engine/core/type_registry.h"
#include "game/core/execution_order.h"
#include "game/player/camera_follow.h"
#include "game/player/keep_clear_of_character.h"
#include "game/player/pickable.h"
#include "game/player/pickable_canvas.h"
#include "game/player/player_controller.h"
#include "game/player/weapon.h"
#include "game/player/wood_stack.h"

// The names are plain strings, so renaming a class leaves its registered name unchanged.
void RegisterPlayerTypes() {
    auto& r = engine::TypeRegistry::Instance();
    r.RegisterComponent<CameraFollow>("CameraFollow");
    r.RegisterComponent<PlayerController>("PlayerController", ExecutionOrder::PlayerController);
    r.RegisterComponent<Weapon>("Weapon");
    r.RegisterComponent<WoodStack>("WoodStack", ExecutionOrder::WoodStack);
    r.RegisterComponent<Pickable>("Pickable");
    r.RegisterComponent<PickableCanvas>("PickableCanvas");
    r.RegisterComponent<KeepClearOfCharacter>("KeepClearOfCharacter");
}
