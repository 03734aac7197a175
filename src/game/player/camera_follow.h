/*
 * Declares the camera follower: settings exposed to content, and a flag with which other code can
 * pause the per-frame move.
 */
#pragma once

#include <glm/vec3.hpp>

#include "engine/core/ref.h"
#include "engine/core/transform.h"
#include "engine/core/type_registry.h"
#include "game/core/singleton_behaviour.h"

// Keeps the camera at an offset from its target, covering a fixed fraction of the remaining
// distance each frame.
class CameraFollow final : public SingletonBehaviour<CameraFollow> {
public:
    engine::Ref<engine::Transform> target;
    // Clamped to 0..1 when used: 0 leaves the camera still, 1 closes the gap in one frame.
    float smoothSpeed = 0.1f;
    glm::vec3 offset{0.0f};
    glm::vec3 extraOffset{0.0f};
    float ExtraOffsetMultiplier = 1;
    bool freezeX = false;
    bool freezeY = false;
    bool freezeZ = false;
    // When set and a target exists, the starting distance between camera and target replaces
    // offset.
    bool calculateOffsetOnAwake = false;

    static void Describe(engine::Fields<CameraFollow>& f);

    bool MovingToUnlocked() const { return _movingToUnlocked; }
    void SetMovingToUnlocked(bool on) { _movingToUnlocked = on; }
    void SetOffset(const glm::vec3& o) { offset = o; }
    void LerpImmediately();

private:
    void SingletonAwake() override;
    void LateUpdate() override;
    glm::vec3 Desired() const;

    // While true, LateUpdate leaves the camera where it is.
    bool _movingToUnlocked = false;
};
