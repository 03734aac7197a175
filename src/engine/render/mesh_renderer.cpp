#include "engine/render/mesh_renderer.h"

#include "engine/render/mesh_library.h"

namespace engine {

void MeshRenderer::Describe(Fields<MeshRenderer>& f) {
    f("Mesh", &MeshRenderer::Kind)("MeshName", &MeshRenderer::MeshName)("Size", &MeshRenderer::Size)(
        "Segments", &MeshRenderer::Segments)("Material", &MeshRenderer::SharedMaterial)(
        "Color", &MeshRenderer::color_);
}

glm::vec4 MeshRenderer::Color() const {
    return color_ ? *color_ : EffectiveMaterial().Color;
}

const Mesh* MeshRenderer::ResolveMesh() const {
    if (Kind == MeshKind::Named) return MeshLibrary::Instance().Find(MeshName);
    return MeshLibrary::Instance().Get(Kind, Segments);
}

}  // namespace engine
