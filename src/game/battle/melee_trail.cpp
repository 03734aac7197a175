#include "game/battle/melee_trail.h"

#include "engine/core/game_object.h"
#include "engine/physics/collider.h"
#include "engine/tween/tweens.h"
#include "game/battle/enemy.h"
#include "game/battle/enemy_grid.h"

namespace TD {

void MeleeTrail::Awake() {
    _trigger = GetComponent<engine::Collider>();
}

// No run of its own: the pool wakes a copy before the tower places it, so a move begun here
// would start where the copy last was, and the slide the tower starts completes it at once,
// throwing the trail there, away from the tower.
void MeleeTrail::OnEnable() {
    if (engine::Tweens::Find()) engine::Tweens::Kill(transform(), true);
}

// Back from the pool, it burns whoever it is spawned on again.
void MeleeTrail::OnDisable() {
    _touched.Clear();
}

void MeleeTrail::Update() {
    EnemyGrid* grid = EnemyGrid::Current();
    if (!grid) return;
    _touched.Sense(
        *grid, EnemyGrid::SensorOf(_trigger), [](Enemy& e) { e.TakeDamage(Enemy::TRAIL_DAMAGE); },
        [](Enemy&) {});
}

}  // namespace TD
