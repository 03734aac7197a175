/*
 * Starts an endless yoyo tween on the hand when tweens are available.
 */
#include "game/tutorial/hand_mover.h"

#include "engine/tween/tweens.h"

void HandMover::Start() {
    if (!engine::Tweens::Find()) return;
    engine::Tweens::LocalMoveBy(transform(), {0, RISE, 0}, RISE_TIME).SetLoops(-1, engine::LoopType::Yoyo);
}
