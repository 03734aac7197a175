#pragma once

#include "engine/physics/collider.h"

namespace engine {

// A sphere centred on Center; scaled by the largest axis of the world scale.
class SphereCollider final : public Collider {
public:
    float Radius = 0.5f;

    static void Describe(Fields<SphereCollider>& f);

protected:
    ShapeKey MakeShapeKey(const glm::vec3& lossyScale) const override;
    std::unique_ptr<btCollisionShape> MakeShape(const ShapeKey& key) const override;
    bool Reshape(btCollisionShape& shape, const ShapeKey& key) const override;
};

}  // namespace engine
