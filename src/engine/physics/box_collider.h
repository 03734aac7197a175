/*
 * Turns Size, scaled by the transform, into a Bullet box, and can resize an existing box in place
 * instead of having a new one built.
 */
#pragma once

#include <glm/vec3.hpp>

#include "engine/physics/collider.h"

namespace engine {

// An oriented box centred on Center.
class BoxCollider final : public Collider {
public:
    glm::vec3 Size{1.0f};

    static void Describe(Fields<BoxCollider>& f);

protected:
    ShapeKey MakeShapeKey(const glm::vec3& lossyScale) const override;
    std::unique_ptr<btCollisionShape> MakeShape(const ShapeKey& key) const override;
    bool Reshape(btCollisionShape& shape, const ShapeKey& key) const override;
};

}  // namespace engine
