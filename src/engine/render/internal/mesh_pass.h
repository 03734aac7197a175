#pragma once

#include <unordered_map>
#include <vector>

#include "engine/render/internal/gl_shader.h"

namespace engine {

class Mesh;
struct FrameView;
struct InstanceBatch;

// Draws each batch of mesh renderers with one instanced call: per-instance model matrix and colour.
class MeshPass {
public:
    MeshPass();
    ~MeshPass();
    MeshPass(const MeshPass&) = delete;
    MeshPass& operator=(const MeshPass&) = delete;

    // Returns the number of draw calls made.
    int Draw(const std::vector<const InstanceBatch*>& batches, const FrameView& view);

private:
    struct GpuMesh {
        GLuint vao = 0, vertices = 0, indices = 0;
        GLsizei indexCount = 0;
    };
    const GpuMesh& Upload(const Mesh& mesh);
    void UploadInstances(const std::vector<const InstanceBatch*>& batches);
    void BindInstances(size_t firstInstance);

    GlShader shader_;
    GLuint instanceBuffer_ = 0;
    size_t instanceCapacity_ = 0;
    std::unordered_map<const Mesh*, GpuMesh> meshes_;
};

}  // namespace engine
