#pragma once

#include <glm/vec2.hpp>

#include "engine/physics/collider_2d.h"

namespace engine {

// A rectangle of Size centred on Offset, turning and scaling with the transform.
class BoxCollider2D final : public Collider2D {
public:
    glm::vec2 Size{1.0f};

    static void Describe(Fields<BoxCollider2D>& f);
    bool OverlapPoint(const glm::vec2& point) const override;
};

}  // namespace engine
