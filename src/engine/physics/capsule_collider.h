#pragma once

#include "engine/physics/collider.h"

namespace engine {

// A capsule centred on Center along a local axis. Height is end to end, caps included.
class CapsuleCollider final : public Collider {
public:
    float Radius = 0.5f;
    float Height = 2.0f;
    int Direction = 1;  // 0 = X, 1 = Y, 2 = Z

    static void Describe(Fields<CapsuleCollider>& f);

protected:
    ShapeKey MakeShapeKey(const glm::vec3& lossyScale) const override;
    std::unique_ptr<btCollisionShape> MakeShape(const ShapeKey& key) const override;
};

}  // namespace engine
