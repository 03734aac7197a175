/*
 * Fetches the shared sprite library once and passes it to the families in turn, so their pictures
 * end up in one registry.
 */
#include "game/ui/sprites/game_sprites.h"

#include "engine/ui/sprite_library.h"

void RegisterGameSprites() {
    engine::SpriteLibrary& library = engine::SpriteLibrary::Instance();
    game_sprites::AddResourceSprites(library);
    game_sprites::AddBattleSprites(library);
    game_sprites::AddDialogSprites(library);
    game_sprites::AddHelmetSprites(library);
    game_sprites::AddUpgradeSprites(library);
    game_sprites::AddCitySprites(library);
    game_sprites::AddTutorialSprites(library);
}
