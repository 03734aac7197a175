#pragma once

#include "engine/core/behaviour.h"
#include "engine/core/ref.h"
#include "engine/core/type_registry.h"

namespace engine {
class MeshRenderer;
}

namespace TD {

// One tile of a road; the arena stripes the tiles in the two road materials.
class RoadTile final : public engine::Behaviour {
public:
    engine::Ref<engine::MeshRenderer> Renderer;

    static void Describe(engine::Fields<RoadTile>& f);
};

}  // namespace TD
