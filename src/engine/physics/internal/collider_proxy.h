#pragma once

// Internal to the physics module (includes Bullet).

#include <cstdint>
#include <memory>

#include <btBulletDynamicsCommon.h>
#include <glm/mat4x4.hpp>

#include "engine/physics/collider.h"

namespace engine {

class Rigidbody;

enum class BodyKind : uint8_t {
    Static,     // no rigid body: follows its transform
    Kinematic,  // kinematic rigid body, or an extra collider of a dynamic one: follows its transform
    Dynamic,    // the collider a dynamic rigid body simulates with: writes its pose back
    Character,  // moved only by CharacterMotion
};

// What Bullet holds for one collider: its shape and collision object, and the collider state they
// were built from. Rebuilt whole when that state changes.
class ColliderProxy {
public:
    ColliderProxy(Collider& owner, BodyKind kind, Rigidbody* rigidbody);
    ~ColliderProxy();
    ColliderProxy(const ColliderProxy&) = delete;
    ColliderProxy& operator=(const ColliderProxy&) = delete;

    Collider& owner() const { return owner_; }
    BodyKind kind() const { return kind_; }
    Rigidbody* rigidbody() const { return rigidbody_; }
    int layer() const { return layer_; }
    bool isTrigger() const { return trigger_; }
    btCollisionObject& object() const { return *object_; }
    btCollisionShape& shape() const { return *shape_; }
    // The Bullet rigid body of kinematic and dynamic kinds.
    btRigidBody* body() const { return btRigidBody::upcast(object_.get()); }

    static ColliderProxy* Of(const btCollisionObject* object) {
        return object ? static_cast<ColliderProxy*>(object->getUserPointer()) : nullptr;
    }

    enum class Change { None, Moved, Reshape, Rebuild };
    // Rebuild: the layer or the trigger flag differ from what was built; Reshape: only the shape's
    // dimensions do. Moved: the transform or the centre changed since the pose was last pushed or
    // pulled.
    Change Compare() const;
    // The shape made to the collider's dimensions now, in place; false where it must be rebuilt
    // (a dynamic body's mass spreads over its shape).
    bool Reshape();
    // Whether a resting proxy can be what Physics would build for the collider now, reshaped to
    // its dimensions if they changed meanwhile.
    bool Fits(BodyKind kind, const Rigidbody* rigidbody);
    // Bullet pose from the transform. A teleport gives a kinematic body no velocity; a move does.
    void PushPose(bool teleport);
    // Transform from the Bullet pose (dynamic bodies).
    void PullPose();
    btTransform PoseFromTransform() const;

    Bounds WorldBounds() const;
    glm::vec3 ClosestPoint(const glm::vec3& point) const;
    // Gap between this shape and a convex probe; zero or less when they touch.
    float DistanceTo(const btConvexShape& probe, const btTransform& pose) const;

private:
    void CreateObject();
    void MarkSynced();
    // GJK without a depth solver: no result means the shapes overlap.
    bool Closest(const btConvexShape& probe, const btTransform& pose, float& distance,
                 btVector3& onShape) const;

    Collider& owner_;
    BodyKind kind_;
    Rigidbody* rigidbody_;
    uint64_t rigidbodyId_;  // the body's life, which its address alone does not tell
    int layer_;
    bool trigger_;
    ShapeKey key_;
    std::unique_ptr<btCollisionShape> shape_;
    std::unique_ptr<btCollisionObject> object_;
    glm::mat4 syncedMatrix_{1.0f};
    uint32_t syncedVersion_ = 0;
    glm::vec3 syncedCenter_{0.0f};
    glm::vec3 syncedScale_{1.0f};
};

}  // namespace engine
