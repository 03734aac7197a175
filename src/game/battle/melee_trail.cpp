#include "game/battle/melee_trail.h"

#include "engine/core/game_object.h"
#include "engine/tween/tweens.h"

namespace TD {

// Runs one unit on along its own forward. Read literally, the forward vector as a world point
// would fling the trail towards the world's origin, far from the arena.
void MeleeTrail::OnEnable() {
    if (!engine::Tweens::Find()) return;
    engine::Transform& t = transform();
    engine::Tweens::Kill(t, true);
    engine::Tweens::Move(t, t.Position() + t.Forward(), MOVE_TIME).SetEase(engine::Ease::Linear);
}

}  // namespace TD
