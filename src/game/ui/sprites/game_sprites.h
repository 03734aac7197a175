#pragma once

namespace engine {
class SpriteLibrary;
}

// Registers every picture of the game with the engine's sprite library, beside the engine's plain
// shapes. Called once at start-up, from RegisterGameTypes.
void RegisterGameSprites();

// The families, one file each.
namespace game_sprites {
// Coins, gems and the resources the world yields: wood, mineral, iron, crystal.
void AddResourceSprites(engine::SpriteLibrary& library);
// The tower kinds' buttons (sword, bow, cannon) and the boss world's skull.
void AddBattleSprites(engine::SpriteLibrary& library);
// The dialogs' pictures: key, chests, padlock, gift, the settings' icons and the pointer.
void AddDialogSprites(engine::SpriteLibrary& library);
// The fifteen helmets of the shop, "Helmet0" to "Helmet14".
void AddHelmetSprites(engine::SpriteLibrary& library);
// The woodcutter's upgrades, one picture each, for the new-weapon dialog.
void AddUpgradeSprites(engine::SpriteLibrary& library);
// The city builder's hammer, bomb and house, and the rivals' flags, "Flag0" to "Flag9".
void AddCitySprites(engine::SpriteLibrary& library);
// The tutorial's pointing hand.
void AddTutorialSprites(engine::SpriteLibrary& library);
}  // namespace game_sprites
