/*
 * Adds the systems before naming layers, because Install returns early without physics.
 */
#include "game/core/game_systems.h"

#include "game/core/game_layers.h"

void AddGameSystems(engine::Runtime& rt, const engine::EngineSystems& systems) {
    systems.AddTo(rt);
    GameLayers::Install();
}
