/*
 * Builds the Bullet shape and collision object for one collider and carries poses between that
 * object and the transform. The constructor records the layer, trigger flag and shape key; Compare
 * checks the collider against them and against the last synced matrix, centre and scale to tell
 * how much must be redone. PushPose and PullPose both end in MarkSynced, so a pose just copied
 * does not read as a change. Distance and bounds queries take their pose from the transform, not
 * from the Bullet object.
 */
#include "engine/physics/internal/collider_proxy.h"

#include <algorithm>

#include <BulletCollision/NarrowPhaseCollision/btGjkPairDetector.h>
#include <BulletCollision/NarrowPhaseCollision/btPointCollector.h>
#include <BulletCollision/NarrowPhaseCollision/btVoronoiSimplexSolver.h>

#include "engine/core/game_object.h"
#include "engine/physics/internal/bullet_math.h"
#include "engine/physics/rigidbody.h"

namespace engine {

namespace {
constexpr float kFriction = 0.6f;  // the usual default material
constexpr float kMinMass = 1e-4f;
// Bullet's defaults (0.8 m/s) put slow-rolling items to sleep mid-roll.
constexpr float kSleepLinear = 0.1f;
constexpr float kSleepAngular = 0.1f;
}  // namespace

ColliderProxy::ColliderProxy(Collider& owner, BodyKind kind, Rigidbody* rigidbody)
    : owner_(owner),
      kind_(kind),
      rigidbody_(rigidbody),
      rigidbodyId_(rigidbody ? rigidbody->GetInstanceID() : 0),
      layer_(owner.gameObject().Layer()),
      trigger_(owner.ActsAsTrigger()),
      key_(owner.MakeShapeKey(owner.transform().LossyScale())),
      shape_(owner.MakeShape(key_)) {
    CreateObject();
    object_->setUserPointer(this);
    PushPose(true);
}

// Members are destroyed in reverse order, so object_, which holds a plain pointer to the shape,
// goes before shape_. Keep them declared in that order.
ColliderProxy::~ColliderProxy() = default;

void ColliderProxy::CreateObject() {
    if (kind_ == BodyKind::Dynamic || kind_ == BodyKind::Kinematic) {
        // Bullet treats zero mass as immovable, so a Mass of 0 becomes 1e-4 and the body still
        // simulates. A Dynamic proxy needs a non-null rigidbody_.
        const float mass = kind_ == BodyKind::Dynamic ? std::max(rigidbody_->Mass, kMinMass) : 0.0f;
        btVector3 inertia(0, 0, 0);
        if (mass > 0) shape_->calculateLocalInertia(mass, inertia);
        btRigidBody::btRigidBodyConstructionInfo info(mass, nullptr, shape_.get(), inertia);
        info.m_friction = kFriction;
        info.m_linearSleepingThreshold = kSleepLinear;
        info.m_angularSleepingThreshold = kSleepAngular;
        object_ = std::make_unique<btRigidBody>(info);
    } else {
        object_ = std::make_unique<btCollisionObject>();
        object_->setCollisionShape(shape_.get());
        object_->setFriction(kFriction);
    }
    // Bullet marks new collision objects and zero-mass bodies as static; without clearing that, a
    // kinematic object would carry both flags.
    int flags = object_->getCollisionFlags() & ~btCollisionObject::CF_STATIC_OBJECT;
    switch (kind_) {
        case BodyKind::Static:
            flags |= btCollisionObject::CF_STATIC_OBJECT;
            object_->setActivationState(ISLAND_SLEEPING);
            break;
        case BodyKind::Kinematic:
            flags |= btCollisionObject::CF_KINEMATIC_OBJECT;
            object_->setActivationState(DISABLE_DEACTIVATION);
            break;
        case BodyKind::Character:
            flags |= btCollisionObject::CF_KINEMATIC_OBJECT | btCollisionObject::CF_CHARACTER_OBJECT;
            object_->setActivationState(DISABLE_DEACTIVATION);
            break;
        case BodyKind::Dynamic:
            break;
    }
    if (trigger_) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
    object_->setCollisionFlags(flags);
}

// The heaviest change wins: a collider both moved and resized gives Reshape, and reshaping alone
// does not push the new pose.
ColliderProxy::Change ColliderProxy::Compare() const {
    const Transform& t = owner_.transform();
    if (owner_.gameObject().Layer() != layer_ || owner_.ActsAsTrigger() != trigger_) return Change::Rebuild;
    // A transform that has not changed since holds the matrix pushed then: most colliders stand still.
    const bool moved = (t.Version() != syncedVersion_ && t.LocalToWorld() != syncedMatrix_) ||
                       owner_.Center != syncedCenter_;
    // An unchanged matrix means an unchanged scale; the hierarchy walk is only for what moved.
    if (owner_.MakeShapeKey(moved ? t.LossyScale() : syncedScale_) != key_) return Change::Reshape;
    return moved ? Change::Moved : Change::None;
}

bool ColliderProxy::Reshape() {
    if (kind_ == BodyKind::Dynamic) return false;
    const ShapeKey key = owner_.MakeShapeKey(owner_.transform().LossyScale());
    if (!owner_.Reshape(*shape_, key)) return false;
    // Stored only on success, so after a refusal Compare still sees the old key and reports the
    // difference again.
    key_ = key;
    return true;
}

bool ColliderProxy::Fits(BodyKind kind, const Rigidbody* rigidbody) {
    if (kind != kind_ || kind == BodyKind::Dynamic || rigidbody != rigidbody_ ||
        (rigidbody ? rigidbody->GetInstanceID() : 0) != rigidbodyId_ ||
        owner_.gameObject().Layer() != layer_ || owner_.ActsAsTrigger() != trigger_)
        return false;
    // Comes last because it may alter the shape; a proxy refused on the other grounds is left as
    // it was.
    return owner_.MakeShapeKey(owner_.transform().LossyScale()) == key_ || Reshape();
}

btTransform ColliderProxy::PoseFromTransform() const {
    const Transform& t = owner_.transform();
    const glm::quat rotation = owner_.FollowsRotation() ? t.Rotation() : glm::quat(1, 0, 0, 0);
    return MakePose(t.TransformPoint(owner_.Center), rotation);
}

void ColliderProxy::PushPose(bool teleport) {
    const btTransform pose = PoseFromTransform();
    object_->setWorldTransform(pose);
    btRigidBody* b = body();
    // Bullet derives a kinematic body's velocity from its last interpolation pose.
    if (!b || teleport || kind_ == BodyKind::Dynamic) object_->setInterpolationWorldTransform(pose);
    // A sleeping body would otherwise stay frozen at its new pose. CreateObject gives Dynamic a
    // rigid body, so b is not null here.
    if (kind_ == BodyKind::Dynamic) b->activate(true);
    MarkSynced();
}

void ColliderProxy::PullPose() {
    const btTransform& pose = object_->getWorldTransform();
    Transform& t = owner_.transform();
    const glm::quat rotation = ToGlm(pose.getRotation());
    if (owner_.FollowsRotation()) t.SetRotation(rotation);
    // Undoes the centre offset that PoseFromTransform adds: with Center (0, 1, 0), scale 2, no
    // rotation and a body origin at y = 5, the transform lands at y = 3.
    t.SetPosition(ToGlm(pose.getOrigin()) - rotation * (owner_.Center * t.LossyScale()));
    MarkSynced();
}

void ColliderProxy::MarkSynced() {
    syncedMatrix_ = owner_.transform().LocalToWorld();
    syncedVersion_ = owner_.transform().Version();
    syncedCenter_ = owner_.Center;
    syncedScale_ = owner_.transform().LossyScale();
}

Bounds ColliderProxy::WorldBounds() const {
    btVector3 min, max;
    shape_->getAabb(PoseFromTransform(), min, max);
    return Bounds::FromMinMax(ToGlm(min), ToGlm(max));
}

bool ColliderProxy::Closest(const btConvexShape& probe, const btTransform& pose, float& distance,
                            btVector3& onShape) const {
    if (!shape_->isConvex()) return false;
    btVoronoiSimplexSolver simplex;
    // The probe is shape A and this shape B; Bullet reports the contact point on B, so swapping
    // them would return a point on the probe.
    btGjkPairDetector gjk(&probe, static_cast<const btConvexShape*>(shape_.get()), &simplex, nullptr);
    btGjkPairDetector::ClosestPointInput input;
    input.m_transformA = pose;
    input.m_transformB = PoseFromTransform();
    btPointCollector result;
    gjk.getClosestPoints(input, result, nullptr);
    if (!result.m_hasResult) return false;
    distance = result.m_distance;
    onShape = result.m_pointInWorld;
    return true;
}

float ColliderProxy::DistanceTo(const btConvexShape& probe, const btTransform& pose) const {
    float distance = 0;
    btVector3 onShape;
    // The -1 is a marker, not a depth: it covers overlaps and also shapes that are not convex.
    return Closest(probe, pose, distance, onShape) ? distance : -1.0f;
}

glm::vec3 ColliderProxy::ClosestPoint(const glm::vec3& point) const {
    // A sphere's margin is its radius, so radius 0 makes the probe a bare point and the distance
    // is measured from the point itself.
    const btSphereShape probe(0);
    float distance = 0;
    btVector3 onShape;
    if (!Closest(probe, MakePose(point, glm::quat(1, 0, 0, 0)), distance, onShape) || distance <= 0)
        return point;
    return ToGlm(onShape);
}

}  // namespace engine
