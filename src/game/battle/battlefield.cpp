/*
 * Finds the battlefield anew on each call; without a level or a current arena the result is
 * nullptr.
 */
#include "game/battle/battlefield.h"

#include "engine/core/game_object.h"
#include "game/world/level.h"

namespace TD {

Battlefield* Battlefield::Current() {
    Level* level = Level::Instance();
    engine::GameObject* arena = level ? level->CurrentTowerDefense.Get() : nullptr;
    return arena ? arena->GetComponent<Battlefield>() : nullptr;
}

}  // namespace TD
