/*
 * Maps the renderer's fields to content and works out its colour and mesh afresh on each call, so
 * edits to the material or mesh choice need no refresh step.
 */
#include "engine/render/mesh_renderer.h"

#include "engine/render/mesh_library.h"

namespace engine {

void MeshRenderer::Describe(Fields<MeshRenderer>& f) {
    f.Field("Mesh", &MeshRenderer::Kind);
    f.Field("MeshName", &MeshRenderer::MeshName);
    f.Field("Size", &MeshRenderer::Size);
    f.Field("Segments", &MeshRenderer::Segments);
    f.Field("Material", &MeshRenderer::SharedMaterial);
    f.Field("Color", &MeshRenderer::color_);
}

glm::vec4 MeshRenderer::Color() const {
    return color_ ? *color_ : EffectiveMaterial().Color;
}

// Segments has no effect on a named mesh.
const Mesh* MeshRenderer::ResolveMesh() const {
    if (Kind == MeshKind::Named) return MeshLibrary::Instance().Find(MeshName);
    return MeshLibrary::Instance().Get(Kind, Segments);
}

}  // namespace engine
