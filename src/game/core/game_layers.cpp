#include "game/core/game_layers.h"

#include "engine/physics/physics.h"

void GameLayers::Install() {
    if (!engine::Physics::Find()) return;
    engine::Physics::SetLayerName(Damagable, "Damagable");
    engine::Physics::SetLayerName(EnemyUnit, "EnemyUnit");
    engine::Physics::SetLayerName(TDGeneralArea, "TDGeneralArea");
    engine::Physics::SetLayerName(TDPath, "TDPath");
    engine::Physics::SetLayerName(TDTowerAllowed, "TDTowerAllowed");
    engine::Physics::SetLayerName(TDTowerBlockade, "TDTowerBlockade");
    engine::Physics::SetLayerName(Pickable, "Pickable");
    for (int layer = 0; layer < 32; ++layer) engine::Physics::IgnoreLayerCollision(Pickable, layer);
    // The battlefield's ground is only ever hit by rays; as trigger pairs it would meet every enemy
    // and tower range standing on it, each physics step.
    for (int ground : {TDGeneralArea, TDPath, TDTowerAllowed, TDTowerBlockade})
        for (int layer = 0; layer < 32; ++layer) engine::Physics::IgnoreLayerCollision(ground, layer);
    // Enemies touch the towers' ranges, weapons and fire trails, never one another.
    engine::Physics::IgnoreLayerCollision(EnemyUnit, EnemyUnit);
}
