#pragma once

#include "engine/physics/collider_2d.h"

namespace engine {

// A circle centred on Offset; it stays round, scaled by the larger axis of the transform.
class CircleCollider2D final : public Collider2D {
public:
    float Radius = 0.5f;

    static void Describe(Fields<CircleCollider2D>& f);
    bool OverlapPoint(const glm::vec2& point) const override;
};

}  // namespace engine
