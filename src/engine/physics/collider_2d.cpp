/*
 * Registers 2D shapes with Physics while enabled and gives subclasses the mapping between their
 * local plane and world XY. Shapes either bring the point into local space or move themselves to
 * world space; both routes take the transform's matrix anew at each call.
 */
#include "engine/physics/collider_2d.h"

#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>
#include <glm/mat2x2.hpp>

#include "engine/core/game_object.h"
#include "engine/physics/physics.h"

namespace engine {

namespace {
struct Plane {
    glm::mat2 axes;  // columns: where the local x and y axes go
    glm::vec2 origin;
};

Plane PlaneOf(const Transform& t) {
    const glm::mat4& m = t.LocalToWorld();
    // Drops world z, so a turn out of the plane foreshortens the shape: 60 degrees about y halves
    // the x axis.
    return {glm::mat2(glm::vec2(m[0]), glm::vec2(m[1])), glm::vec2(m[3])};
}
}  // namespace

void Collider2D::Describe(Fields<Collider2D>& f) {
    f.Field("Offset", &Collider2D::Offset);
    f.Field("IsTrigger", &Collider2D::IsTrigger);
}

void Collider2D::OnEnable() {
    if (Physics* p = Physics::Find()) p->Register2D(*this);
}

void Collider2D::OnDisable() {
    if (Physics* p = Physics::Find()) p->Unregister2D(*this);
}

glm::vec2 Collider2D::ToWorld(const glm::vec2& local) const {
    const Plane plane = PlaneOf(transform());
    return plane.origin + plane.axes * local;
}

bool Collider2D::ToLocal(const glm::vec2& world, glm::vec2& local) const {
    const Plane plane = PlaneOf(transform());
    const float det = glm::determinant(plane.axes);
    // The determinant is the area scale; near zero there is no inverse, and local is left
    // untouched.
    if (std::abs(det) < 1e-12f) return false;
    local = glm::inverse(plane.axes) * (world - plane.origin);
    return true;
}

float Collider2D::PlaneScale() const {
    const Plane plane = PlaneOf(transform());
    // Scales of 2 and 3 give 3, and signs do not matter.
    return std::max(glm::length(plane.axes[0]), glm::length(plane.axes[1]));
}

}  // namespace engine
