#pragma once

#include <glm/vec4.hpp>

#include "engine/core/behaviour.h"
#include "engine/core/type_registry.h"

namespace engine {

// A range ring on the ground: a flat unlit ring in the XZ plane around the object.
class CircleRenderer final : public Behaviour {
public:
    float Radius = 1.0f;
    float Width = 0.08f;
    glm::vec4 Color{1, 1, 1, 0.8f};
    int Segments = 48;

    static void Describe(Fields<CircleRenderer>& f);
};

}  // namespace engine
