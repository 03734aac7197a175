#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include <glm/gtc/quaternion.hpp>
#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>

namespace engine {

class GameObject;

// Position, rotation and scale relative to a parent. The world matrix is cached and invalidated
// down the hierarchy on change (a dirty node always has dirty descendants); a subtree nobody has
// read since it was last marked is not walked again.
class Transform {
public:
    explicit Transform(GameObject& owner) : owner_(&owner) {}
    Transform(const Transform&) = delete;
    Transform& operator=(const Transform&) = delete;

    GameObject& gameObject() const { return *owner_; }

    const glm::vec3& LocalPosition() const { return localPosition_; }
    const glm::quat& LocalRotation() const { return localRotation_; }
    const glm::vec3& LocalScale() const { return localScale_; }
    void SetLocalPosition(const glm::vec3& p) {
        localPosition_ = p;
        MarkDirty();
    }
    void SetLocalRotation(const glm::quat& q);
    void SetLocalScale(const glm::vec3& s);
    glm::vec3 LocalEulerAngles() const;
    void SetLocalEulerAngles(const glm::vec3& degrees);

    // A root's own values are its world's: read and written here without a call, as walkers and
    // shots are, a thousand a frame.
    glm::vec3 Position() const { return parent_ ? ParentedPosition() : localPosition_; }
    void SetPosition(const glm::vec3& p) {
        if (parent_)
            SetParentedPosition(p);
        else
            SetLocalPosition(p);
    }
    glm::quat Rotation() const { return parent_ ? ParentedRotation() : localRotation_; }
    void SetRotation(const glm::quat& q);
    glm::vec3 EulerAngles() const;
    void SetEulerAngles(const glm::vec3& degrees);
    glm::vec3 LossyScale() const;

    const glm::mat4& LocalToWorld() const;
    // Changes whenever the world matrix stops being the one last built: whoever read it then can
    // tell it still holds without comparing it.
    uint32_t Version() const { return version_; }
    glm::mat4 WorldToLocal() const;
    glm::vec3 TransformPoint(const glm::vec3& p) const;
    glm::vec3 InverseTransformPoint(const glm::vec3& p) const;
    glm::vec3 TransformDirection(const glm::vec3& d) const;
    glm::vec3 InverseTransformDirection(const glm::vec3& d) const;
    glm::vec3 Forward() const;  // +Z
    glm::vec3 Right() const;    // +X
    glm::vec3 Up() const;       // +Y

    void Translate(const glm::vec3& worldDelta) { SetPosition(Position() + worldDelta); }
    void Rotate(const glm::vec3& eulerDegrees);  // in local space
    void LookAt(const glm::vec3& worldTarget, const glm::vec3& up = {0, 1, 0});

    Transform* Parent() const { return parent_; }
    // Re-parents; with worldPositionStays the world pose is kept, else the local one.
    void SetParent(Transform* parent, bool worldPositionStays = true);
    size_t ChildCount() const { return children_.size(); }
    Transform* GetChild(size_t i) const { return children_[i]; }
    const std::vector<Transform*>& Children() const { return children_; }
    Transform& Root();
    bool IsChildOf(const Transform& ancestor) const;
    size_t SiblingIndex() const;
    void SetSiblingIndex(size_t index);
    // Finds a descendant by a "/"-separated path of names ("Body/Arm/Hand"), inactive ones included.
    Transform* Find(std::string_view path) const;

private:
    friend class GameObject;
    friend class Scene;
    friend class Runtime;
    void MarkDirty() {
        if (!dirty_) Invalidate();
    }
    void Invalidate();  // a clean node turns dirty, and its subtree where needed
    glm::vec3 ParentedPosition() const;
    void SetParentedPosition(const glm::vec3& p);
    glm::quat ParentedRotation() const;

    // The flags sit by the links: marking a subtree reads little else of each node.
    GameObject* owner_;
    Transform* parent_ = nullptr;
    mutable bool dirty_ = true;
    mutable bool cleanBelow_ = false;  // some child may be clean, so marking must visit them
    uint32_t version_ = 0;
    std::vector<Transform*> children_;
    glm::vec3 localPosition_{0.0f};
    glm::quat localRotation_{1.0f, 0.0f, 0.0f, 0.0f};
    glm::vec3 localScale_{1.0f};
    mutable glm::mat4 world_{1.0f};
};

// Euler angles in degrees, applied Z, then X, then Y (the usual game-engine order).
glm::quat QuatFromEuler(const glm::vec3& degrees);
glm::vec3 EulerFromQuat(const glm::quat& q);

}  // namespace engine
