#pragma once

#include <glm/vec4.hpp>

#include "engine/core/behaviour.h"
#include "engine/core/type_registry.h"

namespace engine {

// Scene-wide lighting: the ambient light added to every lit surface.
class RenderSettings final : public Behaviour {
public:
    glm::vec4 AmbientColor{0.45f, 0.48f, 0.55f, 1};

    static void Describe(Fields<RenderSettings>& f);
    // The enabled settings of the active (else persistent) scene, or null.
    static RenderSettings* Current();
};

}  // namespace engine
