/*
 * Builds primitive meshes on first request and keeps them for reuse, alongside meshes registered
 * by name.
 */
#include "engine/render/mesh_library.h"

namespace engine {

MeshLibrary& MeshLibrary::Instance() {
    static MeshLibrary library;
    return library;
}

const Mesh* MeshLibrary::Get(MeshKind kind, int segments) {
    if (kind == MeshKind::Named) return nullptr;
    // Boxes and planes have no detail; one copy serves every renderer.
    if (kind == MeshKind::Box || kind == MeshKind::Plane) segments = 0;
    // Kind and segment count form the key, so the same request returns the same mesh.
    auto& slot = primitives_[{kind, segments}];
    if (!slot) slot = std::make_unique<Mesh>(Mesh::Make(kind, segments));
    return slot.get();
}

const Mesh* MeshLibrary::Find(const std::string& name) const {
    auto it = named_.find(name);
    return it == named_.end() ? nullptr : it->second.get();
}

// Reusing a name destroys the earlier mesh, so pointers obtained for it must no longer be used.
const Mesh& MeshLibrary::Add(const std::string& name, Mesh mesh) {
    auto& slot = named_[name];
    slot = std::make_unique<Mesh>(std::move(mesh));
    return *slot;
}

}  // namespace engine
