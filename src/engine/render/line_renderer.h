#pragma once

#include <vector>

#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "engine/core/behaviour.h"
#include "engine/core/type_registry.h"

namespace engine {

// A flat unlit polyline (aim lines, paths), as a ribbon of Width facing up (+Y).
class LineRenderer final : public Behaviour {
public:
    std::vector<glm::vec3> Points;
    float Width = 0.1f;
    glm::vec4 Color{1, 1, 1, 1};
    bool Loop = false;
    bool UseWorldSpace = false;  // else the points are local to the transform

    static void Describe(Fields<LineRenderer>& f);
    std::vector<glm::vec3> WorldPoints() const;
};

}  // namespace engine
