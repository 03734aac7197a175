#pragma once

#include <map>
#include <memory>
#include <string>
#include <utility>

#include "engine/render/mesh.h"

namespace engine {

// The meshes renderers draw: procedural primitives made once per kind and detail, and meshes
// registered by name (models built in code). The pointer identifies a mesh for batching.
class MeshLibrary {
public:
    static MeshLibrary& Instance();

    const Mesh* Get(MeshKind kind, int segments);
    // Null when no mesh of that name was added.
    const Mesh* Find(const std::string& name) const;
    const Mesh& Add(const std::string& name, Mesh mesh);

private:
    std::map<std::pair<MeshKind, int>, std::unique_ptr<Mesh>> primitives_;
    std::map<std::string, std::unique_ptr<Mesh>> named_;
};

}  // namespace engine
