#pragma once

#include <glm/vec2.hpp>

#include "engine/core/behaviour.h"
#include "engine/core/type_registry.h"

namespace engine {

// Base of the 2D colliders: shapes in the XY plane of the transform, found by point tests
// (Physics::OverlapPoint2D). Plain geometry; they take no part in the 3D world.
class Collider2D : public Behaviour {
public:
    glm::vec2 Offset{0.0f};
    bool IsTrigger = false;  // kept for content; point tests find triggers too

    static void Describe(Fields<Collider2D>& f);

    // Whether the world point (x, y) lies inside the shape, its edge included.
    virtual bool OverlapPoint(const glm::vec2& point) const = 0;

protected:
    void OnEnable() override;
    void OnDisable() override;

    // The transform's world matrix restricted to the XY plane.
    glm::vec2 ToWorld(const glm::vec2& local) const;
    // False when the transform flattens the plane (a zero scale).
    bool ToLocal(const glm::vec2& world, glm::vec2& local) const;
    // Length of the longer of the transformed unit axes.
    float PlaneScale() const;
};

}  // namespace engine
