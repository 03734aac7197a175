/*
 * Moves an upright capsule by sweeping it through the physics world and writing the outcome back
 * to the transform. Move syncs the world, runs a CharacterMover, and stores the flags and
 * velocity; the flags then tell the next Move whether it starts grounded. SimpleMove adds a fall
 * speed kept between calls and goes through Move.
 */
#include "engine/physics/character_motion.h"

#include <algorithm>
#include <cmath>

#include <btBulletCollisionCommon.h>
#include <glm/geometric.hpp>

#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "engine/physics/internal/bullet_math.h"
#include "engine/physics/internal/character_mover.h"
#include "engine/physics/internal/collider_proxy.h"
#include "engine/physics/physics.h"

namespace engine {

void CharacterMotion::Describe(Fields<CharacterMotion>& f) {
    // Center is listed singly rather than inherited, which leaves out IsTrigger: a character is
    // solid regardless.
    f.Field("Center", &Collider::Center);
    f.Field("Radius", &CharacterMotion::Radius);
    f.Field("Height", &CharacterMotion::Height);
    f.Field("StepOffset", &CharacterMotion::StepOffset);
    f.Field("SkinWidth", &CharacterMotion::SkinWidth);
    f.Field("SlopeLimit", &CharacterMotion::SlopeLimit);
    f.Field("MinMoveDistance", &CharacterMotion::MinMoveDistance);
}

void CharacterMotion::OnEnable() {
    // Clears the state of an earlier enabled period, so the first move does not start as grounded.
    flags_ = CollisionFlags::None;
    velocity_ = glm::vec3(0.0f);
    fallSpeed_ = 0.0f;
    Collider::OnEnable();
}

ShapeKey CharacterMotion::MakeShapeKey(const glm::vec3& s) const {
    const float across = std::max(std::abs(s.x), std::abs(s.z));
    return {std::abs(Radius) * across, std::abs(Height * s.y), 0.0f, 0.0f};
}

std::unique_ptr<btCollisionShape> CharacterMotion::MakeShape(const ShapeKey& key) const {
    return std::make_unique<btCapsuleShape>(key[0], std::max(0.0f, key[1] - 2.0f * key[0]));
}

CollisionFlags CharacterMotion::Move(const glm::vec3& motion) {
    Physics* physics = Physics::Find();
    if (!physics || !proxy()) return CollisionFlags::None;
    // Too small to bother with: keep what the last move found, so standing still stays grounded.
    if (glm::length(motion) < MinMoveDistance) return flags_;
    physics->PrepareQuery();
    ColliderProxy& self = *proxy();  // the sync may have rebuilt it
    const glm::vec3 start = ToGlm(self.PoseFromTransform().getOrigin());
    CharacterMover mover(physics->world(), self, {SkinWidth, StepOffset, SlopeLimit});
    // flags_ still holds the previous move's contacts here, so it must not be overwritten earlier.
    const CharacterMover::Result result = mover.Move(start, motion, isGrounded());
    // Adds only the displacement, as start is the shape's origin and may differ from the
    // transform's position.
    transform().SetPosition(transform().Position() + (result.center - start));
    self.PushPose(true);
    physics->world().UpdateBounds(self);
    flags_ = CollisionFlags(result.flags);
    const float dt = Time::deltaTime();
    // Measured from before overlap recovery, so being pushed out counts as velocity. A zero time
    // step gives zero.
    velocity_ = dt > 0 ? (result.center - start) / dt : glm::vec3(0.0f);
    return flags_;
}

bool CharacterMotion::SimpleMove(const glm::vec3& speed) {
    const float dt = Time::deltaTime();
    // Gravity is still added after this reset, so a grounded capsule keeps pressing down and finds
    // the floor again. With gravity -10 and a step of 0.02, it moves down by 0.004.
    if (isGrounded()) fallSpeed_ = 0.0f;
    if (Physics* physics = Physics::Find()) fallSpeed_ += physics->Gravity().y * dt;
    Move({speed.x * dt, fallSpeed_ * dt, speed.z * dt});
    return isGrounded();
}

}  // namespace engine
