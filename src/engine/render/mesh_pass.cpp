/*
 * Draws batches of instanced meshes with one shared instance buffer and one shader. Draw first
 * packs the instances of the whole list end to end into that buffer, then walks the same list,
 * fetching each mesh's GPU copy through Upload, which creates it on first use, and aiming the
 * instance attributes at the batch's slice. The order of the list must not change between the two
 * walks, since a slice is found only by counting the instances before it.
 */
#include "engine/render/mesh_pass.h"

#include <glm/gtc/type_ptr.hpp>

#include "engine/render/frame_view.h"
#include "engine/render/instance_batcher.h"
#include "engine/render/material.h"
#include "engine/render/mesh.h"

namespace engine {

namespace {

// Locations 0 and 1 advance per vertex, 2 to 9 per instance. The numbers are repeated by hand in
// Upload and BindInstances, so a change here must be made there too.
const char* VERTEX = R"(#version 300 es
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec4 aModel0;
layout(location = 3) in vec4 aModel1;
layout(location = 4) in vec4 aModel2;
layout(location = 5) in vec4 aModel3;
layout(location = 6) in vec4 aColor;
layout(location = 7) in vec3 aNormal0;
layout(location = 8) in vec3 aNormal1;
layout(location = 9) in vec3 aNormal2;
uniform mat4 uViewProjection;
out vec3 vNormal;
out vec4 vColor;
void main() {
    mat4 model = mat4(aModel0, aModel1, aModel2, aModel3);
    gl_Position = uViewProjection * (model * vec4(aPosition, 1.0));
    vNormal = mat3(aNormal0, aNormal1, aNormal2) * aNormal;
    vColor = aColor;
}
)";

// uLightDirection points the way the light travels, hence the minus, and must have unit length.
// With a dot product of 0.5, light 1.0 and ambient 0.4 a channel is scaled by 0.9; surfaces facing
// away keep the ambient part alone. uUnlit at 1 passes the colour through unshaded.
const char* FRAGMENT = R"(#version 300 es
precision mediump float;
in vec3 vNormal;
in vec4 vColor;
uniform vec3 uLightDirection;
uniform vec3 uLightColor;
uniform vec3 uAmbient;
uniform float uUnlit;
out vec4 oColor;
void main() {
    float diffuse = max(dot(normalize(vNormal), -uLightDirection), 0.0);
    vec3 lit = vColor.rgb * (uAmbient + uLightColor * diffuse);
    oColor = vec4(mix(lit, vColor.rgb, uUnlit), vColor.a);
}
)";

constexpr GLsizei STRIDE = sizeof(InstanceData);

}  // namespace

MeshPass::MeshPass() : shader_(VERTEX, FRAGMENT) {
    glGenBuffers(1, &instanceBuffer_);
}

// Needs the GL context that made these objects to be current still.
MeshPass::~MeshPass() {
    for (auto& [mesh, gpu] : meshes_) {
        glDeleteVertexArrays(1, &gpu.vao);
        glDeleteBuffers(1, &gpu.vertices);
        glDeleteBuffers(1, &gpu.indices);
    }
    glDeleteBuffers(1, &instanceBuffer_);
}

// The mesh's address is the cache key, so vertices or indices changed after the first draw are not
// sent again.
const MeshPass::GpuMesh& MeshPass::Upload(const Mesh& mesh) {
    auto [it, added] = meshes_.try_emplace(&mesh);
    GpuMesh& g = it->second;
    if (!added) return g;
    glGenVertexArrays(1, &g.vao);
    glGenBuffers(1, &g.vertices);
    glGenBuffers(1, &g.indices);
    glBindVertexArray(g.vao);
    glBindBuffer(GL_ARRAY_BUFFER, g.vertices);
    glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(mesh.vertices.size() * sizeof(MeshVertex)), mesh.vertices.data(),
                 GL_STATIC_DRAW);
    glEnableVertexAttribArray(0);
    // The attribute remembers the buffer bound at this moment, so binding the instance buffer
    // later leaves locations 0 and 1 on the mesh's vertices.
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(MeshVertex), nullptr);
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, sizeof(MeshVertex),
                          reinterpret_cast<void*>(offsetof(MeshVertex, normal)));
    // The vertex array records this binding, so it must come after glBindVertexArray; Draw then
    // has no need to bind the indices.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, g.indices);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, GLsizeiptr(mesh.indices.size() * sizeof(uint32_t)),
                 mesh.indices.data(), GL_STATIC_DRAW);
    g.indexCount = GLsizei(mesh.indices.size());
    // Only the per-instance step is set here; the pointers differ for each batch and come from
    // BindInstances before the draw.
    for (GLuint a = 2; a <= 9; ++a) {
        glEnableVertexAttribArray(a);
        glVertexAttribDivisor(a, 1);
    }
    return g;
}

void MeshPass::UploadInstances(const std::vector<const InstanceBatch*>& batches) {
    size_t total = 0;
    for (const InstanceBatch* b : batches) total += b->instances.size();
    glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer_);
    if (total > instanceCapacity_) {
        // Doubling spares a reallocation on each small rise: 300 instances against room for 200
        // make room for 600. The old contents are dropped, which is harmless as the loop below
        // rewrites all that is drawn.
        instanceCapacity_ = total * 2;
        glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(instanceCapacity_ * sizeof(InstanceData)), nullptr,
                     GL_DYNAMIC_DRAW);
    }
    size_t offset = 0;
    for (const InstanceBatch* b : batches) {
        glBufferSubData(GL_ARRAY_BUFFER, GLintptr(offset * sizeof(InstanceData)),
                        GLsizeiptr(b->instances.size() * sizeof(InstanceData)), b->instances.data());
        offset += b->instances.size();
    }
}

// The mesh's vertex array must be bound already, because the pointers are stored in it. The model
// matrix is read from the start of InstanceData as four vec4 columns, so column 2 lies 32 bytes
// past base. Normal columns are also spaced by a vec4, though only three floats of each are read.
void MeshPass::BindInstances(size_t firstInstance) {
    // ES 3.0 has no base instance, so each batch points the instance attributes at its slice.
    const size_t base = firstInstance * sizeof(InstanceData);
    glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer_);
    for (GLuint column = 0; column < 4; ++column)
        glVertexAttribPointer(2 + column, 4, GL_FLOAT, GL_FALSE, STRIDE,
                              reinterpret_cast<void*>(base + column * sizeof(glm::vec4)));
    glVertexAttribPointer(6, 4, GL_FLOAT, GL_FALSE, STRIDE,
                          reinterpret_cast<void*>(base + offsetof(InstanceData, color)));
    for (GLuint column = 0; column < 3; ++column)
        glVertexAttribPointer(
            7 + column, 3, GL_FLOAT, GL_FALSE, STRIDE,
            reinterpret_cast<void*>(base + offsetof(InstanceData, normal) + column * sizeof(glm::vec4)));
}

// Returns the number of draw calls, one per batch; an empty list touches no GL state.
int MeshPass::Draw(const std::vector<const InstanceBatch*>& batches, const FrameView& view) {
    if (batches.empty()) return 0;
    UploadInstances(batches);
    shader_.Use();
    glUniformMatrix4fv(shader_.Uniform("uViewProjection"), 1, GL_FALSE, glm::value_ptr(view.viewProjection));
    glUniform3fv(shader_.Uniform("uLightDirection"), 1, glm::value_ptr(view.lightDirection));
    glUniform3fv(shader_.Uniform("uLightColor"), 1, glm::value_ptr(view.lightColor));
    glUniform3fv(shader_.Uniform("uAmbient"), 1, glm::value_ptr(view.ambient));
    const GLint unlit = shader_.Uniform("uUnlit");
    int calls = 0;
    size_t first = 0;
    for (const InstanceBatch* b : batches) {
        const GpuMesh& g = Upload(*b->mesh);
        glBindVertexArray(g.vao);
        BindInstances(first);
        // A batch without a material is drawn lit.
        glUniform1f(unlit, b->material && b->material->Unlit ? 1.0f : 0.0f);
        glDrawElementsInstanced(GL_TRIANGLES, g.indexCount, GL_UNSIGNED_INT, nullptr,
                                GLsizei(b->instances.size()));
        // Batches of 3 and 5 instances start at 0 and 3, matching the offsets UploadInstances
        // wrote to.
        first += b->instances.size();
        ++calls;
    }
    // Keeps later index buffer bindings from altering the last mesh's vertex array.
    glBindVertexArray(0);
    return calls;
}

}  // namespace engine
