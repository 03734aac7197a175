/*
 * Scaling by frame time keeps the turn rate independent of frame rate: 90 degrees per second over
 * 0.02 s is 1.8.
 */
#include "game/ui/glow_rotator.h"

#include "engine/core/time.h"

void GlowRotator::Update() {
    transform().Rotate(speed * engine::Time::deltaTime());
}
