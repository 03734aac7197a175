/*
 * Eases the camera toward its target in LateUpdate, or jumps there through LerpImmediately; both
 * take the goal from Desired.
 */
#include "game/player/camera_follow.h"

#include <algorithm>

void CameraFollow::Describe(engine::Fields<CameraFollow>& f) {
    f.Field("target", &CameraFollow::target);
    f.Field("smoothSpeed", &CameraFollow::smoothSpeed);
    f.Field("offset", &CameraFollow::offset);
    f.Field("extraOffset", &CameraFollow::extraOffset);
    f.Field("ExtraOffsetMultiplier", &CameraFollow::ExtraOffsetMultiplier);
    f.Field("freezeX", &CameraFollow::freezeX);
    f.Field("freezeY", &CameraFollow::freezeY);
    f.Field("freezeZ", &CameraFollow::freezeZ);
    f.Field("calculateOffsetOnAwake", &CameraFollow::calculateOffsetOnAwake);
}

void CameraFollow::SingletonAwake() {
    if (calculateOffsetOnAwake)
        if (const engine::Transform* t = target.Get()) offset = transform().Position() - t->Position();
}

// Reads the target unchecked, so callers test it first.
glm::vec3 CameraFollow::Desired() const {
    return target.Get()->Position() + offset + extraOffset * ExtraOffsetMultiplier;
}

void CameraFollow::LateUpdate() {
    if (_movingToUnlocked || !target.Get()) return;
    // With smoothSpeed 0.1 and a gap of 10, the camera moves 1, then 0.9, then 0.81, so the speed
    // depends on the frame rate.
    const glm::vec3 p = transform().Position();
    // A fixed share of the gap per frame, as the camera has always eased.
    glm::vec3 next = p + (Desired() - p) * std::clamp(smoothSpeed, 0.0f, 1.0f);
    if (freezeX) next.x = p.x;
    if (freezeY) next.y = p.y;
    if (freezeZ) next.z = p.z;
    transform().SetPosition(next);
}

// Covers the whole gap on all three axes; smoothSpeed, the freeze flags and _movingToUnlocked play
// no part here.
void CameraFollow::LerpImmediately() {
    if (target.Get()) transform().SetPosition(Desired());
}
