#include "game/core/game_layers.h"

#include <string>
#include <utility>

#include "engine/physics/physics.h"

namespace {

constexpr std::pair<int, std::string_view> kNames[] = {
    {GameLayers::Damagable, "Damagable"},           {GameLayers::EnemyUnit, "EnemyUnit"},
    {GameLayers::TDGeneralArea, "TDGeneralArea"},   {GameLayers::TDPath, "TDPath"},
    {GameLayers::TDTowerAllowed, "TDTowerAllowed"}, {GameLayers::TDTowerBlockade, "TDTowerBlockade"},
    {GameLayers::TDTowerRange, "TDTowerRange"},     {GameLayers::Pickable, "Pickable"},
    {GameLayers::BuilderTouch, "BuilderTouch"},
};

}  // namespace

int GameLayers::Find(std::string_view name) {
    for (const auto& [layer, n] : kNames)
        if (n == name) return layer;
    return engine::Physics::NameToLayer(name);
}

void GameLayers::Install() {
    if (!engine::Physics::Find()) return;
    for (const auto& [layer, name] : kNames) engine::Physics::SetLayerName(layer, std::string(name));
    for (int layer = 0; layer < 32; ++layer) engine::Physics::IgnoreLayerCollision(Pickable, layer);
    // The battlefield's ground and the builder's pedestals are only ever hit by rays, and the towers'
    // ranges are read by the enemy grid; as trigger pairs they would meet everything standing on
    // them, each physics step.
    for (int ground : {TDGeneralArea, TDPath, TDTowerAllowed, TDTowerBlockade, TDTowerRange, BuilderTouch})
        for (int layer = 0; layer < 32; ++layer) engine::Physics::IgnoreLayerCollision(ground, layer);
    // Enemies are in the physics world only near the player, for its weapon; never one another.
    engine::Physics::IgnoreLayerCollision(EnemyUnit, EnemyUnit);
}
