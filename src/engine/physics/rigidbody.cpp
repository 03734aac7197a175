/*
 * Connects the component's public fields and calls to the Bullet body held by the primary
 * collider's proxy. While a dynamic body exists, velocities and forces go straight to it; without
 * one they collect in members, and Restore hands them over later. Attach picks the primary
 * collider and Detach saves the velocities before letting it go. Apply copies mass, damping,
 * gravity and constraints to the body, normally just when they differ from the set it applied
 * last.
 */
#include "engine/physics/rigidbody.h"

#include <algorithm>
#include <cmath>

#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "engine/physics/internal/bullet_math.h"
#include "engine/physics/internal/collider_proxy.h"
#include "engine/physics/physics.h"

namespace engine {

namespace {
// Bullet treats a mass of 0 as a static body, so Apply raises zero and negative masses to this
// value to keep the body dynamic.
constexpr float kMinBodyMass = 1e-4f;

// Drag removes drag·dt of the velocity's remainder each step: v ← v / (1 + drag·dt). Bullet damps
// by (1 − d)^dt, so d is fitted to the fixed step.
float BulletDamping(float drag) {
    if (drag <= 0) return 0;
    const float dt = Time::fixedDeltaTime();
    const float perStep = 1.0f / (1.0f + drag * dt);
    // Drag 1 with a step of 0.02 s gives a perStep of about 0.980 and a result of about 0.628.
    // Bullet's (1 − 0.628)^0.02 then comes back to 0.980 per step.
    return std::clamp(1.0f - std::pow(perStep, 1.0f / dt), 0.0f, 1.0f);
}

btVector3 FreeAxes(RigidbodyConstraints c, RigidbodyConstraints x, RigidbodyConstraints y,
                   RigidbodyConstraints z) {
    return {HasFlag(c, x) ? 0.0f : 1.0f, HasFlag(c, y) ? 0.0f : 1.0f, HasFlag(c, z) ? 0.0f : 1.0f};
}
}  // namespace

void Rigidbody::Describe(Fields<Rigidbody>& f) {
    f.Field("Mass", &Rigidbody::Mass);
    f.Field("Drag", &Rigidbody::Drag);
    f.Field("AngularDrag", &Rigidbody::AngularDrag);
    f.Field("UseGravity", &Rigidbody::UseGravity);
    f.Field("IsKinematic", &Rigidbody::IsKinematic);
    f.Field("Constraints", &Rigidbody::Constraints);
}

void Rigidbody::OnEnable() {
    if (Physics* p = Physics::Find()) p->AddRigidbody(*this);
}

void Rigidbody::OnDisable() {
    if (Physics* p = Physics::Find()) p->RemoveRigidbody(*this);
}

// Also returns a kinematic body, so the velocity getters can report its motion. The code that
// changes velocities or adds forces goes through SimulatedBody, which accepts a dynamic one alone.
btRigidBody* Rigidbody::AnyBody() const {
    const ColliderProxy* p = primary_ ? primary_->proxy() : nullptr;
    return p ? p->body() : nullptr;
}

btRigidBody* Rigidbody::SimulatedBody() const {
    const ColliderProxy* p = primary_ ? primary_->proxy() : nullptr;
    return p && p->kind() == BodyKind::Dynamic ? p->body() : nullptr;
}

glm::vec3 Rigidbody::velocity() const {
    if (const btRigidBody* b = AnyBody()) return ToGlm(b->getLinearVelocity());
    return IsKinematic ? glm::vec3(0.0f) : velocity_;
}

void Rigidbody::SetVelocity(const glm::vec3& v) {
    if (IsKinematic) return;
    if (btRigidBody* b = CurrentBody()) {
        // Bullet does not mask a velocity that is set directly, so the factor drops frozen axes
        // here: (3, 2, 0) with FreezePositionY becomes (3, 0, 0).
        b->setLinearVelocity(ToBt(v) * b->getLinearFactor());
        // A sleeping body is not integrated, so without waking it the new velocity would have no
        // effect yet.
        b->activate(true);
    } else {
        velocity_ = v;
    }
}

glm::vec3 Rigidbody::angularVelocity() const {
    if (const btRigidBody* b = AnyBody()) return ToGlm(b->getAngularVelocity());
    return IsKinematic ? glm::vec3(0.0f) : angularVelocity_;
}

void Rigidbody::SetAngularVelocity(const glm::vec3& w) {
    if (IsKinematic) return;
    if (btRigidBody* b = CurrentBody()) {
        b->setAngularVelocity(ToBt(w) * b->getAngularFactor());
        b->activate(true);
    } else {
        angularVelocity_ = w;
    }
}

btRigidBody* Rigidbody::CurrentBody() {
    btRigidBody* b = SimulatedBody();
    // Mass or constraints set just before this call must already count.
    if (b) Apply(*b, Physics::Gravity(), false);
    return b;
}

void Rigidbody::AddForce(const glm::vec3& force, ForceMode mode) {
    if (IsKinematic) return;
    btRigidBody* b = CurrentBody();
    if (!b) {
        // Each mode keeps its own sum, because turning an acceleration or velocity change into a
        // force or impulse needs the mass at the time of delivery.
        pendingForce_[int(mode)] += force;
        return;
    }
    const btVector3 f = ToBt(force);
    switch (mode) {
        case ForceMode::Force:
            b->applyCentralForce(f);
            break;
        case ForceMode::Acceleration:
            // Bullet divides by the mass when it integrates, so multiplying first cancels it: 2
            // m/s² on a mass of 3 is applied as 6 N.
            b->applyCentralForce(f * b->getMass());
            break;
        case ForceMode::Impulse:
            b->applyCentralImpulse(f);
            break;
        case ForceMode::VelocityChange:
            b->applyCentralImpulse(f * b->getMass());
            break;
    }
    b->activate(true);
}

void Rigidbody::AddTorque(const glm::vec3& torque, ForceMode mode) {
    if (IsKinematic) return;
    btRigidBody* b = CurrentBody();
    if (!b) {
        pendingTorque_[int(mode)] += torque;
        return;
    }
    const btVector3 t = ToBt(torque);
    switch (mode) {
        case ForceMode::Force:
            b->applyTorque(t);
            break;
        case ForceMode::Acceleration:
            // Inverting the inverse inertia gives the world inertia tensor, so the torque yields
            // the requested angular acceleration whatever the mass and shape.
            b->applyTorque(b->getInvInertiaTensorWorld().inverse() * t);
            break;
        case ForceMode::Impulse:
            b->applyTorqueImpulse(t);
            break;
        case ForceMode::VelocityChange:
            // Added to the velocity directly, which needs no inertia but bypasses Bullet's own
            // masking, hence the explicit factor.
            b->setAngularVelocity(b->getAngularVelocity() + t * b->getAngularFactor());
            break;
    }
    b->activate(true);
}

void Rigidbody::MovePosition(const glm::vec3& position) {
    // Just stored until TakePendingMoves runs; a second call before then replaces the first
    // target.
    pendingPosition_ = position;
}

void Rigidbody::MoveRotation(const glm::quat& rotation) {
    pendingRotation_ = rotation;
}

bool Rigidbody::TakePendingMoves() {
    if (!pendingPosition_ && !pendingRotation_) return false;
    if (pendingRotation_) transform().SetRotation(*pendingRotation_);
    if (pendingPosition_) transform().SetPosition(*pendingPosition_);
    pendingPosition_.reset();
    pendingRotation_.reset();
    return true;
}

bool Rigidbody::IsSleeping() const {
    const btRigidBody* b = SimulatedBody();
    return b && !b->isActive();
}

void Rigidbody::WakeUp() {
    if (btRigidBody* b = SimulatedBody()) b->activate(true);
}

void Rigidbody::Sleep() {
    btRigidBody* b = SimulatedBody();
    if (!b) return;
    // Clearing the velocities before the state change keeps the old motion from resuming when the
    // body wakes.
    b->setLinearVelocity(btVector3(0, 0, 0));
    b->setAngularVelocity(btVector3(0, 0, 0));
    b->setActivationState(ISLAND_SLEEPING);
}

void Rigidbody::Attach(Collider& collider) {
    attached_.push_back(&collider);
    // A collider on a child object joins the list but cannot become the primary. The first one
    // from the body's own object stays primary until it is detached.
    if (primary_ || &collider.gameObject() != &gameObject()) return;
    primary_ = &collider;
    builtKinematic_ = IsKinematic;
    // A new primary brings a different body, so the remembered settings are dropped and the next
    // Apply writes them all even if no field changed.
    applied_.reset();
}

void Rigidbody::Detach(Collider& collider) {
    std::erase(attached_, &collider);
    if (primary_ != &collider) return;
    // Must run before primary_ is cleared, since SimulatedBody finds the body through it. The
    // saved velocities carry over to the next body.
    if (const btRigidBody* b = SimulatedBody()) Save(*b);
    primary_ = nullptr;
    applied_.reset();
}

void Rigidbody::Apply(btRigidBody& body, const glm::vec3& gravity, bool force) {
    const Settings now{Mass, Drag, AngularDrag, UseGravity, Constraints, gravity};
    // The compared settings do not include the collision shape, on which the inertia below
    // depends; `force` applies everything even when they are equal.
    if (!force && applied_ == now) return;
    const float mass = std::max(Mass, kMinBodyMass);
    btVector3 inertia(0, 0, 0);
    body.getCollisionShape()->calculateLocalInertia(mass, inertia);
    body.setMassProps(mass, inertia);
    body.updateInertiaTensor();
    body.setDamping(BulletDamping(Drag), BulletDamping(AngularDrag));
    const int flags = body.getFlags() & ~BT_DISABLE_WORLD_GRAVITY;
    // Without this flag Bullet overwrites the body's own gravity with the world's when the body is
    // added or the world gravity changes.
    body.setFlags(UseGravity ? flags : flags | BT_DISABLE_WORLD_GRAVITY);
    body.setGravity(UseGravity ? ToBt(gravity) : btVector3(0, 0, 0));
    using C = RigidbodyConstraints;
    const btVector3 linear =
        FreeAxes(Constraints, C::FreezePositionX, C::FreezePositionY, C::FreezePositionZ);
    const btVector3 angular =
        FreeAxes(Constraints, C::FreezeRotationX, C::FreezeRotationY, C::FreezeRotationZ);
    body.setLinearFactor(linear);
    body.setAngularFactor(angular);
    // Bullet only masks what is applied from now on; a frozen axis also stops moving at once.
    body.setLinearVelocity(body.getLinearVelocity() * linear);
    body.setAngularVelocity(body.getAngularVelocity() * angular);
    applied_ = now;
}

void Rigidbody::Restore(btRigidBody& body) {
    body.setLinearVelocity(ToBt(velocity_) * body.getLinearFactor());
    body.setAngularVelocity(ToBt(angularVelocity_) * body.getAngularFactor());
    for (int m = 0; m < 4; ++m) {
        // Emptied before delivery, so nothing is applied twice, and AddForce can store the value
        // again if it finds no simulated body. The index doubles as the ForceMode value, so the
        // four slots must follow the enum's order.
        const glm::vec3 force = std::exchange(pendingForce_[m], glm::vec3(0.0f));
        const glm::vec3 torque = std::exchange(pendingTorque_[m], glm::vec3(0.0f));
        if (force != glm::vec3(0.0f)) AddForce(force, ForceMode(m));
        if (torque != glm::vec3(0.0f)) AddTorque(torque, ForceMode(m));
    }
}

void Rigidbody::Save(const btRigidBody& body) {
    velocity_ = ToGlm(body.getLinearVelocity());
    angularVelocity_ = ToGlm(body.getAngularVelocity());
}

}  // namespace engine
