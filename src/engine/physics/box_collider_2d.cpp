/*
 * Tests the point in local space, where even a turned or skewed rectangle is axis-aligned.
 */
#include "engine/physics/box_collider_2d.h"

#include <glm/common.hpp>

namespace engine {

void BoxCollider2D::Describe(Fields<BoxCollider2D>& f) {
    f.Inherit<Collider2D>();
    f.Field("Size", &BoxCollider2D::Size);
}

bool BoxCollider2D::OverlapPoint(const glm::vec2& point) const {
    glm::vec2 local;
    if (!ToLocal(point, local)) return false;
    const glm::vec2 d = glm::abs(local - Offset);
    // A negative Size counts by its magnitude.
    const glm::vec2 half = glm::abs(Size) * 0.5f;
    return d.x <= half.x && d.y <= half.y;
}

}  // namespace engine
