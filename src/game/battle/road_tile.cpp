/*
 * Registers the road tile's renderer reference as a named field.
 */
#include "game/battle/road_tile.h"

#include "engine/render/mesh_renderer.h"

namespace TD {

void RoadTile::Describe(engine::Fields<RoadTile>& f) {
    f.Field("Renderer", &RoadTile::Renderer);
}

}  // namespace TD
