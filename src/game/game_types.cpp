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
#include "game/tutorial/tutorial_types.h"
#include "game/ui/game_ui_types.h"
#include "game/ui/sprites/game_sprites.h"
#include "game/world/world_types.h"

namespace {

constexpr GameTypeFolder kFolders[] = {
    {"core", RegisterCoreTypes},     {"services", RegisterServicesTypes}, {"shared", RegisterSharedTypes},
    {"ui", RegisterGameUiTypes},     {"world", RegisterWorldTypes},       {"economy", RegisterEconomyTypes},
    {"player", RegisterPlayerTypes}, {"battle", RegisterBattleTypes},     {"lab", RegisterLabTypes},
    {"city", RegisterCityTypes},     {"dialogs", RegisterDialogTypes},    {"tutorial", RegisterTutorialTypes},
};

}  // namespace

std::span<const GameTypeFolder> GameTypeFolders() {
    return kFolders;
}

// Each folder registers its own types; the order they are created in is core/execution_order.h.
void RegisterGameTypes() {
    for (const GameTypeFolder& folder : kFolders) folder.registerTypes();
    // The pictures content names, beside the engine's plain shapes.
    RegisterGameSprites();
    // Content writes layers by name, with or without a physics world to look them up in.
    engine::Content::LayerByName = GameLayers::Find;
}
