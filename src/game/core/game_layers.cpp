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
}
