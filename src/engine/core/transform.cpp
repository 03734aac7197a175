/*
 * Keeps a tree of local positions, rotations and scales and derives world poses from it. Setters
 * change only local values and mark the node dirty. LocalToWorld rebuilds a dirty node's matrix on
 * demand, climbing through its parents first, and the point conversions go through that matrix.
 * Rotations and scales are instead combined up the parent chain without it. Whatever alters a
 * local value or a link has to end in MarkDirty, or cached matrices below go stale.
 */
#include "engine/core/transform.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/matrix_inverse.hpp>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtx/matrix_decompose.hpp>

#include "engine/core/game_object.h"

namespace engine {

// An axis at 0 is the identity, which leaves a product exactly as it was: animated bones and
// flat turns mostly move about one axis.
glm::quat QuatFromEuler(const glm::vec3& degrees) {
    // The rightmost factor acts on a vector first, so Y*X*Z turns about Z, then X, then Y.
    // EulerFromQuat relies on this same order.
    const glm::vec3 r = glm::radians(degrees);
    glm::quat q(1.0f, 0.0f, 0.0f, 0.0f);
    if (r.y != 0) q = glm::angleAxis(r.y, glm::vec3(0, 1, 0));
    if (r.x != 0) q = q * glm::angleAxis(r.x, glm::vec3(1, 0, 0));
    if (r.z != 0) q = q * glm::angleAxis(r.z, glm::vec3(0, 0, 1));
    return q;
}

glm::vec3 EulerFromQuat(const glm::quat& q) {
    // Inverse of Y*X*Z: read the angles off the rotation matrix.
    const glm::mat3 m = glm::mat3_cast(glm::normalize(q));
    // In Y*X*Z this element is minus the sine of the X angle. Rounding can push it just past 1,
    // where asin would give NaN, hence the clamp.
    const float sx = std::clamp(-m[2][1], -1.0f, 1.0f);
    float x = std::asin(sx);
    float y, z;
    if (std::abs(sx) < 0.9999f) {
        y = std::atan2(m[2][0], m[2][2]);
        z = std::atan2(m[0][1], m[1][1]);
    } else {
        // With X near +90 or -90 degrees, Y and Z turn about the same axis and only their
        // combination can be read. All of it goes to Y: (90, 30, 10) comes back as (90, 20, 0),
        // the same rotation.
        y = std::atan2(-m[0][2], m[0][0]);
        z = 0.0f;
    }
    // Brings an angle into 0..360: -90 becomes 270. Values within rounding of a full turn, such as
    // 359.9998, become 0, so a tiny negative angle does not read as almost 360.
    auto wrap = [](float deg) {
        deg = std::fmod(deg, 360.0f);
        if (deg < 0) deg += 360.0f;
        return deg >= 359.9995f ? 0.0f : deg;
    };
    return {wrap(glm::degrees(x)), wrap(glm::degrees(y)), wrap(glm::degrees(z))};
}

// Runs only on a clean node, so several changes between two matrix reads raise the version once.
// cleanBelow_ is cleared before the children are marked; LocalToWorld of a child sets it again.
void Transform::Invalidate() {
    dirty_ = true;
    ++version_;
    if (!cleanBelow_) return;
    cleanBelow_ = false;
    for (Transform* c : children_) c->MarkDirty();
}

void Transform::SetLocalRotation(const glm::quat& q) {
    // Renormalizing here stops rounding from building up over repeated Rotate calls.
    localRotation_ = glm::normalize(q);
    MarkDirty();
}
void Transform::SetLocalScale(const glm::vec3& s) {
    localScale_ = s;
    MarkDirty();
}
glm::vec3 Transform::LocalEulerAngles() const {
    return EulerFromQuat(localRotation_);
}
void Transform::SetLocalEulerAngles(const glm::vec3& degrees) {
    SetLocalRotation(QuatFromEuler(degrees));
}

const glm::mat4& Transform::LocalToWorld() const {
    if (dirty_) {
        // Scale acts first, then rotation, then translation: unrotated, with scale 2 and position
        // 5, a local x of 1 lands at 7.
        glm::mat4 local = glm::translate(glm::mat4(1.0f), localPosition_) * glm::mat4_cast(localRotation_) *
                          glm::scale(glm::mat4(1.0f), localScale_);
        if (parent_) {
            world_ = parent_->LocalToWorld() * local;
            // Tells the parent that it now has a clean child. Without it, the parent's next
            // Invalidate would stop early and leave this matrix stale.
            parent_->cleanBelow_ = true;
        } else {
            world_ = local;
        }
        dirty_ = false;
    }
    return world_;
}

// Transforms are affine, so the cheaper inverse is exact.
glm::mat4 Transform::WorldToLocal() const {
    return glm::affineInverse(LocalToWorld());
}

// Below a parent, the parent's matrix times the local position, which is the same column of the
// product, so a child turned every frame is not rebuilt to be read. (A root's own position is
// exactly what its matrix would hold.)
glm::vec3 Transform::ParentedPosition() const {
    if (!dirty_) return glm::vec3(world_[3]);
    return glm::vec3(parent_->LocalToWorld() * glm::vec4(localPosition_, 1.0f));
}

// Takes the world point into the parent's space, where local positions live. Requires a parent;
// SetPosition handles roots.
void Transform::SetParentedPosition(const glm::vec3& p) {
    SetLocalPosition(glm::vec3(parent_->WorldToLocal() * glm::vec4(p, 1.0f)));
}

glm::quat Transform::ParentedRotation() const {
    return glm::normalize(parent_->Rotation() * localRotation_);
}

void Transform::SetRotation(const glm::quat& q) {
    // World rotation is parent * local, so the parent's part is undone from the left.
    SetLocalRotation(parent_ ? glm::inverse(parent_->Rotation()) * q : q);
}

glm::vec3 Transform::EulerAngles() const {
    return EulerFromQuat(Rotation());
}
void Transform::SetEulerAngles(const glm::vec3& degrees) {
    SetRotation(QuatFromEuler(degrees));
}

// Multiplies scales axis by axis up to the root and ignores rotations, so under a rotated parent
// with uneven scale it only approximates the matrix.
glm::vec3 Transform::LossyScale() const {
    return parent_ ? parent_->LossyScale() * localScale_ : localScale_;
}

glm::vec3 Transform::TransformPoint(const glm::vec3& p) const {
    return glm::vec3(LocalToWorld() * glm::vec4(p, 1.0f));
}
glm::vec3 Transform::InverseTransformPoint(const glm::vec3& p) const {
    return glm::vec3(WorldToLocal() * glm::vec4(p, 1.0f));
}
// Only the rotation applies: neither position nor scale affects a direction, and its length is
// kept.
glm::vec3 Transform::TransformDirection(const glm::vec3& d) const {
    return Rotation() * d;
}
glm::vec3 Transform::InverseTransformDirection(const glm::vec3& d) const {
    return glm::inverse(Rotation()) * d;
}
glm::vec3 Transform::Forward() const {
    return Rotation() * glm::vec3(0, 0, 1);
}
glm::vec3 Transform::Right() const {
    return Rotation() * glm::vec3(1, 0, 0);
}
glm::vec3 Transform::Up() const {
    return Rotation() * glm::vec3(0, 1, 0);
}

void Transform::Rotate(const glm::vec3& eulerDegrees) {
    SetLocalRotation(localRotation_ * QuatFromEuler(eulerDegrees));
}

void Transform::LookAt(const glm::vec3& worldTarget, const glm::vec3& up) {
    const glm::vec3 dir = worldTarget - Position();
    // A target closer than about 1e-6 units gives no usable direction, so the rotation stays as it
    // is.
    if (glm::dot(dir, dir) < 1e-12f) return;
    // quatLookAtLH looks down +Z, matching Forward().
    SetRotation(glm::quatLookAtLH(glm::normalize(dir), up));
}

void Transform::SetParent(Transform* parent, bool worldPositionStays) {
    // Parenting to itself or to a descendant would close a loop, and the walks up the parents
    // would never end. A null parent is accepted and makes this a root.
    if (parent == parent_ || parent == this || (parent && parent->IsChildOf(*this))) return;
    // The world pose has to be read before the links change, as it is computed through the old
    // parent.
    const glm::vec3 pos = Position();
    const glm::quat rot = Rotation();
    const glm::vec3 scale = LossyScale();
    if (parent_) std::erase(parent_->children_, this);
    parent_ = parent;
    if (parent_) parent_->children_.push_back(this);
    dirty_ = false;  // force MarkDirty to walk the subtree
    cleanBelow_ = true;
    MarkDirty();
    if (worldPositionStays) {
        SetPosition(pos);
        SetRotation(rot);
        // Divides out the new parent's scale: a world scale of 2 under a parent of 4 becomes 0.5.
        // On an axis where the parent's scale is 0, the world scale is stored as the local one
        // instead of dividing by zero.
        const glm::vec3 ps = parent_ ? parent_->LossyScale() : glm::vec3(1.0f);
        SetLocalScale({ps.x != 0 ? scale.x / ps.x : scale.x, ps.y != 0 ? scale.y / ps.y : scale.y,
                       ps.z != 0 ? scale.z / ps.z : scale.z});
    }
    owner_->OnParentChanged();
}

Transform& Transform::Root() {
    Transform* t = this;
    while (t->parent_) t = t->parent_;
    return *t;
}

// Counts a transform as a child of itself, since the walk starts at this node.
bool Transform::IsChildOf(const Transform& ancestor) const {
    for (const Transform* t = this; t; t = t->parent_)
        if (t == &ancestor) return true;
    return false;
}

size_t Transform::SiblingIndex() const {
    if (!parent_) return 0;
    const auto& s = parent_->children_;
    return size_t(std::find(s.begin(), s.end(), this) - s.begin());
}

void Transform::SetSiblingIndex(size_t index) {
    if (!parent_) return;
    auto& s = parent_->children_;
    // Removal comes first, so the index refers to the list without this child and is clamped to
    // its length: in A, B, C, moving A to 1 gives B, A, C, and moving it to 9 puts it last.
    std::erase(s, this);
    s.insert(s.begin() + static_cast<std::ptrdiff_t>(std::min(index, s.size())), this);
}

// An empty path returns this transform. At each level the first child with the name is taken, and
// a later sibling of the same name is not tried if the rest of the path fails below it.
Transform* Transform::Find(std::string_view path) const {
    const Transform* t = this;
    while (!path.empty()) {
        const size_t slash = path.find('/');
        const std::string_view name = path.substr(0, slash);
        const Transform* next = nullptr;
        for (const Transform* c : t->children_)
            if (c->owner_->Name() == name) {
                next = c;
                break;
            }
        if (!next) return nullptr;
        t = next;
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    }
    return const_cast<Transform*>(t);
}

}  // namespace engine
