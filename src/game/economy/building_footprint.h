#pragma once

#include <vector>

#include <glm/vec3.hpp>

#include "engine/core/behaviour.h"
#include "engine/core/type_registry.h"
#include "engine/physics/bounds.h"

// The ground a building stands on: the world boxes of its solid box colliders. A building is
// switched on where the character stood paying for it, so when it appears it moves the character
// out of its walls to its front (Front, in the building's own axes; the side facing the camera).
class BuildingFootprint final : public engine::Behaviour {
public:
    glm::vec3 Front{0.0f, 0.0f, -1.0f};

    static void Describe(engine::Fields<BuildingFootprint>& f);

    // Its solid box colliders as world boxes, inactive ones included.
    std::vector<engine::Bounds> Boxes() const;
    // Where a character of the given radius at `feet` stands clear of the walls: `feet` itself
    // when it is outside, else the first point out along the front.
    glm::vec3 ClearSpot(glm::vec3 feet, float radius) const;

private:
    void OnEnable() override;
};
