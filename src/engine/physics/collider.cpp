#include "engine/physics/collider.h"

#include "engine/core/game_object.h"
#include "engine/physics/internal/collider_proxy.h"
#include "engine/physics/physics.h"
#include "engine/physics/rigidbody.h"

namespace engine {

Collider::Collider() = default;

Collider::~Collider() {
    // Normally gone already (OnDisable runs before destruction); this covers a torn-down runtime.
    if (proxy_)
        if (Physics* p = Physics::Find()) p->Unregister(*this);
}

void Collider::Describe(Fields<Collider>& f) {
    f.Field("IsTrigger", &Collider::IsTrigger);
    f.Field("Center", &Collider::Center);
}

void Collider::OnEnable() {
    if (Physics* p = Physics::Find()) p->Register(*this);
}

void Collider::OnDisable() {
    if (Physics* p = Physics::Find()) p->Unregister(*this);
}

void Collider::OnDestroy() {
    OnDisable();
}

Rigidbody* Collider::attachedRigidbody() const {
    return proxy_ ? proxy_->rigidbody() : gameObject().GetComponentInParent<Rigidbody>();
}

// Both read the shape as it stands now: a size or scale changed since the last step counts.
Bounds Collider::bounds() const {
    if (Physics* p = Physics::Find()) p->PrepareQuery();
    return proxy_ ? proxy_->WorldBounds() : Bounds{};
}

glm::vec3 Collider::ClosestPoint(const glm::vec3& point) const {
    if (Physics* p = Physics::Find()) p->PrepareQuery();
    return proxy_ ? proxy_->ClosestPoint(point) : point;
}

}  // namespace engine
