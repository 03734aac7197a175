/*
 * Compares squared distances in world space, scaling the radius instead of the point, so no
 * inverse is needed and a flattened transform still works.
 */
#include "engine/physics/circle_collider_2d.h"

#include <cmath>

#include <glm/geometric.hpp>

namespace engine {

void CircleCollider2D::Describe(Fields<CircleCollider2D>& f) {
    f.Inherit<Collider2D>();
    f.Field("Radius", &CircleCollider2D::Radius);
}

bool CircleCollider2D::OverlapPoint(const glm::vec2& point) const {
    const float r = std::abs(Radius) * PlaneScale();
    const glm::vec2 d = point - ToWorld(Offset);
    return glm::dot(d, d) <= r * r;
}

}  // namespace engine
