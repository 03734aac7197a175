#include "game/game_types.h"

#include "engine/content/content.h"
#include "game/battle/battle_types.h"
#include "game/city/city_types.h"
#include "game/core/core_types.h"
#include "game/core/game_layers.h"
#include "game/dialogs/dialog_types.h"
#include "game/economy/economy_types.h"
#include "game/lab/lab_types.h"
#include "game/player/player_types.h"
#include "game/services/services_types.h"
#include "game/shared/shared_types.h"
#include "game/ui/game_ui_types.h"
#include "game/ui/sprites/game_sprites.h"
#include "game/world/world_types.h"

// Each folder registers its own types; the order they are created in is core/execution_order.h.
void RegisterGameTypes() {
    RegisterCoreTypes();
    RegisterServicesTypes();
    RegisterSharedTypes();
    RegisterGameUiTypes();
    RegisterWorldTypes();
    RegisterEconomyTypes();
    RegisterPlayerTypes();
    RegisterBattleTypes();
    RegisterLabTypes();
    RegisterCityTypes();
    RegisterDialogTypes();
    // The pictures content names, beside the engine's plain shapes.
    RegisterGameSprites();
    // Content writes layers by name, with or without a physics world to look them up in.
    engine::Content::LayerByName = GameLayers::Find;
}
