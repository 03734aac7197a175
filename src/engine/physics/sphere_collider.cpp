/*
 * Describes a sphere by a key holding its scaled radius, from which a Bullet shape is built or
 * resized in place.
 */
#include "engine/physics/sphere_collider.h"

#include <algorithm>
#include <cmath>

#include <btBulletCollisionCommon.h>

namespace engine {

void SphereCollider::Describe(Fields<SphereCollider>& f) {
    f.Inherit<Collider>();
    f.Field("Radius", &SphereCollider::Radius);
}

ShapeKey SphereCollider::MakeShapeKey(const glm::vec3& s) const {
    // A sphere stays round, so the largest axis scale counts: radius 0.5 at scale (1, -3, 2) gives
    // 1.5.
    const float scale = std::max({std::abs(s.x), std::abs(s.y), std::abs(s.z)});
    return {std::abs(Radius) * scale, 0.0f, 0.0f, 0.0f};
}

std::unique_ptr<btCollisionShape> SphereCollider::MakeShape(const ShapeKey& key) const {
    return std::make_unique<btSphereShape>(key[0]);
}

bool SphereCollider::Reshape(btCollisionShape& shape, const ShapeKey& key) const {
    // As the constructor: the radius is both the dimension and the margin.
    static_cast<btSphereShape&>(shape).setUnscaledRadius(key[0]);
    return true;
}

}  // namespace engine
