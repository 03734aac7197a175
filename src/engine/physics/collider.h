#pragma once

#include <array>
#include <cstddef>
#include <memory>

#include <glm/vec3.hpp>

#include "engine/core/behaviour.h"
#include "engine/core/type_registry.h"
#include "engine/physics/bounds.h"

class btCollisionShape;

namespace engine {

class ColliderProxy;
class Physics;
class Rigidbody;

// Shape dimensions after world scale; when they change the Bullet shape is rebuilt.
using ShapeKey = std::array<float, 4>;

// Base of the 3D colliders. A collider is in the physics world while it is enabled on an active
// object; changes to its fields, layer, scale or transform are picked up at the next step or query.
class Collider : public Behaviour {
public:
    bool IsTrigger = false;
    glm::vec3 Center{0.0f};  // offset of the shape in the object's local space

    Collider();
    ~Collider() override;
    static void Describe(Fields<Collider>& f);

    // The rigid body this collider moves with (on this object or a parent), if any.
    Rigidbody* attachedRigidbody() const;
    // World-space box around the shape; empty while the collider is out of the world.
    Bounds bounds() const;
    // The point of the shape nearest to `point`; `point` itself when it is inside. Out of the world
    // the collider has no shape and `point` is returned.
    glm::vec3 ClosestPoint(const glm::vec3& point) const;
    bool IsInWorld() const { return proxy_ != nullptr; }

protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

    virtual ShapeKey MakeShapeKey(const glm::vec3& lossyScale) const = 0;
    virtual std::unique_ptr<btCollisionShape> MakeShape(const ShapeKey& key) const = 0;
    // Makes a shape this collider built exactly what MakeShape(key) would build, in place, so a
    // scale tween needs no new one; false where the kind of shape cannot.
    virtual bool Reshape(btCollisionShape& shape, const ShapeKey& key) const { return false; }
    // Character capsules stay upright whatever the object's rotation.
    virtual bool FollowsRotation() const { return true; }
    virtual bool IsCharacter() const { return false; }
    // A character is always solid, whatever its IsTrigger says.
    bool ActsAsTrigger() const { return IsTrigger && !IsCharacter(); }

    ColliderProxy* proxy() const { return proxy_.get(); }

private:
    friend class Physics;
    friend class ColliderProxy;
    friend class Rigidbody;

    std::unique_ptr<ColliderProxy> proxy_;
    // Kept while disabled, so enabling it again as it was (a pooled copy) builds nothing.
    std::unique_ptr<ColliderProxy> resting_;
    size_t slot_ = 0;  // index in the physics system's list while in the world
};

}  // namespace engine
