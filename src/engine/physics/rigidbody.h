#pragma once

#include <cstdint>
#include <iterator>
#include <optional>
#include <utility>
#include <vector>

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include "engine/core/behaviour.h"
#include "engine/core/field_codecs.h"
#include "engine/core/type_registry.h"

class btRigidBody;

namespace engine {

class Collider;

enum class ForceMode {
    Force,           // newtons over the next step
    Acceleration,    // metres per second squared over the next step, whatever the mass
    Impulse,         // newton-seconds, at once
    VelocityChange,  // metres per second, at once, whatever the mass
};

enum class RigidbodyConstraints : uint32_t {
    None = 0,
    FreezePositionX = 1u << 1,
    FreezePositionY = 1u << 2,
    FreezePositionZ = 1u << 3,
    FreezeRotationX = 1u << 4,
    FreezeRotationY = 1u << 5,
    FreezeRotationZ = 1u << 6,
    FreezePosition = FreezePositionX | FreezePositionY | FreezePositionZ,
    FreezeRotation = FreezeRotationX | FreezeRotationY | FreezeRotationZ,
    FreezeAll = FreezePosition | FreezeRotation,
};

constexpr RigidbodyConstraints operator|(RigidbodyConstraints a, RigidbodyConstraints b) {
    return RigidbodyConstraints(uint32_t(a) | uint32_t(b));
}
constexpr bool HasFlag(RigidbodyConstraints set, RigidbodyConstraints flag) {
    return (uint32_t(set) & uint32_t(flag)) == uint32_t(flag);
}

template <>
struct EnumNames<RigidbodyConstraints> {
    using C = RigidbodyConstraints;
    static constexpr std::pair<const char*, C> names[] = {
        {"None", C::None},
        {"FreezePositionX", C::FreezePositionX},
        {"FreezePositionY", C::FreezePositionY},
        {"FreezePositionZ", C::FreezePositionZ},
        {"FreezeRotationX", C::FreezeRotationX},
        {"FreezeRotationY", C::FreezeRotationY},
        {"FreezeRotationZ", C::FreezeRotationZ},
        {"FreezePosition", C::FreezePosition},
        {"FreezeRotation", C::FreezeRotation},
        {"FreezeAll", C::FreezeAll},
    };
    static constexpr size_t count = std::size(names);
};

// Puts the colliders of its object and children under simulation. A dynamic body simulates with the
// first collider of its own object and writes its pose back to the transform each step; its other
// colliders follow it. A kinematic body follows its transform (or MovePosition) and pushes dynamic
// bodies it meets. Without a collider on its own object a body does not move.
class Rigidbody final : public Behaviour {
public:
    float Mass = 1.0f;
    float Drag = 0.0f;          // linear damping per second
    float AngularDrag = 0.05f;  // angular damping per second
    bool UseGravity = true;
    bool IsKinematic = false;
    RigidbodyConstraints Constraints = RigidbodyConstraints::None;

    static void Describe(Fields<Rigidbody>& f);

    glm::vec3 velocity() const;
    void SetVelocity(const glm::vec3& v);
    glm::vec3 angularVelocity() const;  // radians per second
    void SetAngularVelocity(const glm::vec3& w);

    void AddForce(const glm::vec3& force, ForceMode mode = ForceMode::Force);
    void AddImpulse(const glm::vec3& impulse) { AddForce(impulse, ForceMode::Impulse); }
    void AddTorque(const glm::vec3& torque, ForceMode mode = ForceMode::Force);
    // Moved there at the next step; a kinematic body sweeps there with the matching velocity.
    void MovePosition(const glm::vec3& position);
    void MoveRotation(const glm::quat& rotation);

    bool IsSleeping() const;
    void WakeUp();
    void Sleep();

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    friend class Physics;

    struct Settings {
        float mass, drag, angularDrag;
        bool useGravity;
        RigidbodyConstraints constraints;
        glm::vec3 gravity;
        friend bool operator==(const Settings&, const Settings&) = default;
    };

    btRigidBody* SimulatedBody() const;
    btRigidBody* AnyBody() const;
    // The simulated body with the fields as they are now.
    btRigidBody* CurrentBody();
    void Attach(Collider& collider);
    void Detach(Collider& collider);
    void Apply(btRigidBody& body, const glm::vec3& gravity, bool force);
    void Restore(btRigidBody& body);
    void Save(const btRigidBody& body);
    // Sets the transform from MovePosition/MoveRotation; true when there was a move.
    bool TakePendingMoves();

    Collider* primary_ = nullptr;      // the collider whose body is this rigid body's
    std::vector<Collider*> attached_;  // every collider moving with it, the primary included
    bool builtKinematic_ = false;      // IsKinematic when the primary was built
    std::optional<Settings> applied_;
    // Held while there is no simulated body, handed over when there is one.
    glm::vec3 velocity_{0.0f}, angularVelocity_{0.0f};
    glm::vec3 pendingForce_[4]{}, pendingTorque_[4]{};  // by ForceMode
    std::optional<glm::vec3> pendingPosition_;
    std::optional<glm::quat> pendingRotation_;
};

}  // namespace engine
