/*
 * Turns the capsule's fields and the world scale into a key of radius, height and axis, then
 * builds the matching Bullet capsule from that key alone.
 */
#include "engine/physics/capsule_collider.h"

#include <algorithm>
#include <cmath>

#include <btBulletCollisionCommon.h>
#include <glm/common.hpp>

namespace engine {

void CapsuleCollider::Describe(Fields<CapsuleCollider>& f) {
    f.Inherit<Collider>();
    f.Field("Radius", &CapsuleCollider::Radius);
    f.Field("Height", &CapsuleCollider::Height);
    f.Field("Direction", &CapsuleCollider::Direction);
}

ShapeKey CapsuleCollider::MakeShapeKey(const glm::vec3& s) const {
    // Keeps the axis a valid vector index.
    const int axis = std::clamp(Direction, 0, 2);
    const glm::vec3 a = glm::abs(s);
    // The larger cross scale wins, since a capsule must stay round.
    const float across = std::max(a[(axis + 1) % 3], a[(axis + 2) % 3]);
    return {std::abs(Radius) * across, std::abs(Height) * a[axis], float(axis), 0.0f};
}

std::unique_ptr<btCollisionShape> CapsuleCollider::MakeShape(const ShapeKey& key) const {
    const float radius = key[0];
    // Bullet wants the length between the cap centres: height 2 with radius 0.5 gives 1. A height
    // below the diameter gives a sphere.
    const float cylinder = std::max(0.0f, key[1] - 2.0f * radius);
    switch (int(key[2])) {
        case 0:
            return std::make_unique<btCapsuleShapeX>(radius, cylinder);
        case 2:
            return std::make_unique<btCapsuleShapeZ>(radius, cylinder);
        default:
            return std::make_unique<btCapsuleShape>(radius, cylinder);
    }
}

}  // namespace engine
