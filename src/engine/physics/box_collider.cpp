#include "engine/physics/box_collider.h"

#include <algorithm>
#include <cmath>

#include <btBulletCollisionCommon.h>

namespace engine {

namespace {
constexpr float kMinHalfExtent = 1e-4f;
// Bullet rounds box edges by the margin; keep it small so corners stay sharp for trigger tests.
constexpr float kMaxMargin = 0.01f;
}  // namespace

void BoxCollider::Describe(Fields<BoxCollider>& f) {
    f.Inherit<Collider>();
    f.Field("Size", &BoxCollider::Size);
}

ShapeKey BoxCollider::MakeShapeKey(const glm::vec3& s) const {
    return {std::abs(Size.x * s.x), std::abs(Size.y * s.y), std::abs(Size.z * s.z), 0.0f};
}

std::unique_ptr<btCollisionShape> BoxCollider::MakeShape(const ShapeKey& key) const {
    const btVector3 half(std::max(key[0] * 0.5f, kMinHalfExtent), std::max(key[1] * 0.5f, kMinHalfExtent),
                         std::max(key[2] * 0.5f, kMinHalfExtent));
    auto box = std::make_unique<btBoxShape>(half);
    box->setMargin(std::min(kMaxMargin, 0.25f * half[half.minAxis()]));
    return box;
}

bool BoxCollider::Reshape(btCollisionShape& shape, const ShapeKey& key) const {
    // The steps of the constructor and MakeShape, from the default margin, so the box comes out
    // exactly as a new one would.
    auto& box = static_cast<btBoxShape&>(shape);
    const btVector3 half(std::max(key[0] * 0.5f, kMinHalfExtent), std::max(key[1] * 0.5f, kMinHalfExtent),
                         std::max(key[2] * 0.5f, kMinHalfExtent));
    box.btConvexInternalShape::setMargin(CONVEX_DISTANCE_MARGIN);
    const btScalar margin = box.getMargin();
    box.setImplicitShapeDimensions(half * box.getLocalScaling() - btVector3(margin, margin, margin));
    box.setSafeMargin(half);
    box.setMargin(std::min(kMaxMargin, 0.25f * half[half.minAxis()]));
    return true;
}

}  // namespace engine
