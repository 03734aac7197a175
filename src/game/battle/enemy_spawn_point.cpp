/*
 * Registers FirstWaypoint by name, so the engine can fill it in.
 */
#include "game/battle/enemy_spawn_point.h"

#include "game/battle/waypoint.h"

namespace TD {

void EnemySpawnPoint::Describe(engine::Fields<EnemySpawnPoint>& f) {
    f.Field("FirstWaypoint", &EnemySpawnPoint::FirstWaypoint);
}

}  // namespace TD
