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
    engine::Physics::SetLayerName(TDTowerRange, "TDTowerRange");
    engine::Physics::SetLayerName(Pickable, "Pickable");
    for (int layer = 0; layer < 32; ++layer) engine::Physics::IgnoreLayerCollision(Pickable, layer);
    // The battlefield's ground is only ever hit by rays, and the towers' ranges are read by the
    // enemy grid; as trigger pairs they would meet everything standing on them, each physics step.
    for (int ground : {TDGeneralArea, TDPath, TDTowerAllowed, TDTowerBlockade, TDTowerRange})
        for (int layer = 0; layer < 32; ++layer) engine::Physics::IgnoreLayerCollision(ground, layer);
    // Enemies are in the physics world only near the player, for its weapon; never one another.
    engine::Physics::IgnoreLayerCollision(EnemyUnit, EnemyUnit);
}
