/*
 * Starts an endless back-and-forth tween on the object's local y, or leaves it still when there is
 * no tween system.
 */
#include "game/ui/button_move_animation.h"

#include "engine/tween/tweens.h"

void ButtonMoveAnimation::Start() {
    if (!engine::Tweens::Find()) return;
    const float y = transform().LocalPosition().y;
    engine::Tweens::LocalMoveY(transform(), y - 0.5f, 1.0f).SetLoops(-1, engine::LoopType::Yoyo);
}
