#pragma once

#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "engine/core/behaviour.h"
#include "engine/core/type_registry.h"

namespace engine {

// The sun: shines along its transform's forward (+Z). The first enabled one lights the scene.
class Light final : public Behaviour {
public:
    glm::vec4 Color{1, 0.96f, 0.9f, 1};
    float Intensity = 1.0f;

    static void Describe(Fields<Light>& f);
    glm::vec3 Direction() const;
    static Light* Main();
};

}  // namespace engine
