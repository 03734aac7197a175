#pragma once

#include <cstdint>

#include <glm/vec3.hpp>

#include "engine/physics/collider.h"

namespace engine {

enum class CollisionFlags : uint32_t { None = 0, Sides = 1, Above = 2, Below = 4 };

constexpr CollisionFlags operator|(CollisionFlags a, CollisionFlags b) {
    return CollisionFlags(uint32_t(a) | uint32_t(b));
}
constexpr bool Any(CollisionFlags f, CollisionFlags mask) {
    return (uint32_t(f) & uint32_t(mask)) != 0;
}

// An upright capsule moved by Move: it slides along solid colliders (triggers do not block it; the
// layer matrix applies), climbs steps up to StepOffset when grounded, and does not pass through
// walls whatever the speed, since every move is a swept test. It keeps SkinWidth away from the
// surfaces it touches, and is pushed out of shapes that move into it. As a collider it enters and
// leaves triggers like any other.
class CharacterMotion final : public Collider {
public:
    float Radius = 0.5f;
    float Height = 2.0f;  // end to end
    float StepOffset = 0.3f;
    float SkinWidth = 0.08f;
    float SlopeLimit = 45.0f;  // degrees; steeper ground is a wall
    float MinMoveDistance = 0.001f;

    static void Describe(Fields<CharacterMotion>& f);

    // Moves by `motion` (world units) and reports what the capsule touched on the way.
    CollisionFlags Move(const glm::vec3& motion);
    // Moves at `speed` (units per second) this frame; y is ignored and gravity is added while the
    // capsule is not grounded. Returns isGrounded().
    bool SimpleMove(const glm::vec3& speed);

    // The last move touched something below.
    bool isGrounded() const { return Any(flags_, CollisionFlags::Below); }
    CollisionFlags collisionFlags() const { return flags_; }
    // What the last move achieved, per second.
    glm::vec3 velocity() const { return velocity_; }

protected:
    void OnEnable() override;
    ShapeKey MakeShapeKey(const glm::vec3& lossyScale) const override;
    std::unique_ptr<btCollisionShape> MakeShape(const ShapeKey& key) const override;
    bool FollowsRotation() const override { return false; }
    bool IsCharacter() const override { return true; }

private:
    CollisionFlags flags_ = CollisionFlags::None;
    glm::vec3 velocity_{0.0f};
    float fallSpeed_ = 0.0f;
};

}  // namespace engine
