#include "game/city/city_meshes.h"

#include "engine/render/mesh.h"
#include "engine/render/mesh_library.h"

namespace {

// A gable roof in the unit box: eaves along z = ±0.5 at the bottom, the ridge along x on top.
engine::Mesh Roof() {
    engine::Mesh m;
    const float h = 0.5f;
    m.AddQuad({-h, -h, -h}, {-h, h, 0}, {h, h, 0}, {h, -h, -h});
    m.AddQuad({h, -h, h}, {h, h, 0}, {-h, h, 0}, {-h, -h, h});
    m.AddTriangle({h, -h, -h}, {h, h, 0}, {h, -h, h});
    m.AddTriangle({-h, -h, h}, {-h, h, 0}, {-h, -h, -h});
    m.AddQuad({-h, -h, -h}, {h, -h, -h}, {h, -h, h}, {-h, -h, h});
    return m;
}

}  // namespace

void RegisterCityMeshes() {
    if (!engine::MeshLibrary::Instance().Find("Roof")) engine::MeshLibrary::Instance().Add("Roof", Roof());
}
