/*
 * Moves the camera between a ground plus a fixed offset and the position it had in Awake. Only the
 * position changes, so the viewing angle stays as it was; without tweens each flight becomes a
 * jump.
 */
#include "game/city/builder_camera.h"

#include "engine/tween/tweens.h"
#include "game/city/build_ground.h"

void BuilderCamera::Describe(engine::Fields<BuilderCamera>& f) {
    f.Field("focusOnGroundOffset", &BuilderCamera::focusOnGroundOffset);
}

void BuilderCamera::Awake() {
    defaultPos = transform().Position();
}

void BuilderCamera::FocusOnGround(const BuildGround& ground) {
    FlyTo(ground.transform().Position() + focusOnGroundOffset);
}

void BuilderCamera::Unfocus(bool immediate) {
    if (!immediate) return FlyTo(defaultPos);
    // A flight still under way would carry the camera off again after the jump.
    if (engine::Tweens::Find()) engine::Tweens::Kill(transform());
    transform().SetPosition(defaultPos);
}

void BuilderCamera::FlyTo(const glm::vec3& to) {
    if (!engine::Tweens::Find()) return transform().SetPosition(to);
    engine::Tweens::Kill(transform());
    engine::Tweens::Move(transform(), to, kFlightTime).SetEase(engine::Ease::OutCirc);
}
