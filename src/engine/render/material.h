#pragma once

#include <glm/vec4.hpp>

#include "engine/core/asset.h"
#include "engine/core/type_registry.h"

namespace engine {

// Shared surface settings; renderers that share one draw in one batch.
class Material final : public Asset {
public:
    glm::vec4 Color{1, 1, 1, 1};
    bool Unlit = false;  // flat colour, no light (water highlights, effects)

    static void Describe(Fields<Material>& f);
    // The white lit material of renderers that name none.
    static Material& Default();
};

}  // namespace engine
