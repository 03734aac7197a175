/*
 * Draws instance batches with one indexed, instanced call each. Draw first copies the instances of
 * all batches back to back into one shared buffer, then walks the batches in the same order,
 * keeping a running offset to each one's slice. Upload builds a mesh's vertex array and static
 * buffers the first time it is met and returns the cached ones after that. BindInstances then aims
 * the mesh's instance attributes at the slice, so it must follow the binding of that vertex array.
 */
#include "engine/render/internal/mesh_pass.h"

#include <map>
#include <tuple>
#include <vector>

#include <glm/gtc/type_ptr.hpp>

#include "engine/render/frame_view.h"
#include "engine/render/instance_batcher.h"
#include "engine/render/material.h"
#include "engine/render/mesh.h"

namespace engine {

namespace {

// Corners are shared between faces, so each is shaded once per instance; the faceted look comes
// from the fragment's own screen-space slope of the world position, which is one plane per face.
const char* MESH_VERTEX = R"(#version 300 es
layout(location = 0) in vec3 aPosition;
layout(location = 2) in vec4 aModel0;
layout(location = 3) in vec4 aModel1;
layout(location = 4) in vec4 aModel2;
layout(location = 5) in vec4 aModel3;
layout(location = 6) in vec4 aColor;
uniform mat4 uViewProjection;
out highp vec3 vWorld;
out vec4 vColor;
void main() {
    vec4 world = mat4(aModel0, aModel1, aModel2, aModel3) * vec4(aPosition, 1.0);
    gl_Position = uViewProjection * world;
    vWorld = world.xyz;
    vColor = aColor;
}
)";

// uOrthographic is 0 or 1 and so picks one of two view rays: from the camera to the point, or the
// camera's fixed forward. A face turned away from the light keeps the ambient part alone, and
// uUnlit at 1 passes the instance colour through unshaded.
const char* MESH_FRAGMENT = R"(#version 300 es
precision mediump float;
in highp vec3 vWorld;
in vec4 vColor;
uniform highp vec3 uCameraPosition;
uniform vec3 uCameraForward;
uniform float uOrthographic;
uniform vec3 uLightDirection;
uniform vec3 uLightColor;
uniform vec3 uAmbient;
uniform float uUnlit;
out vec4 oColor;
void main() {
    highp vec3 n = normalize(cross(dFdx(vWorld), dFdy(vWorld)));
    // Only faces turned to the camera are drawn: point the normal back along the view ray.
    highp vec3 incident = mix(vWorld - uCameraPosition, uCameraForward, uOrthographic);
    n = faceforward(n, incident, n);
    float diffuse = max(dot(vec3(n), -uLightDirection), 0.0);
    vec3 lit = vColor.rgb * (uAmbient + uLightColor * diffuse);
    oColor = vec4(mix(lit, vColor.rgb, uUnlit), vColor.a);
}
)";

// One corner per distinct position, so the indexed draw reuses shaded corners.
struct Welded {
    std::vector<glm::vec3> positions;
    std::vector<uint32_t> indices;
};

// Merges vertices whose positions compare equal and rewrites the indices to match. A cube with 24
// vertices and 36 indices ends up with 8 positions and still 36 indices. Positions that differ by
// the slightest rounding stay apart.
Welded Weld(const Mesh& mesh) {
    Welded w;
    std::map<std::tuple<float, float, float>, uint32_t> seen;
    w.indices.reserve(mesh.indices.size());
    for (uint32_t i : mesh.indices) {
        const glm::vec3 p = mesh.vertices[i].position;
        // The candidate index is the current count, which is where a new position is about to be
        // stored.
        auto [it, added] = seen.try_emplace({p.x, p.y, p.z}, uint32_t(w.positions.size()));
        if (added) w.positions.push_back(p);
        w.indices.push_back(it->second);
    }
    return w;
}

constexpr GLsizei STRIDE = sizeof(InstanceData);

}  // namespace

MeshPass::MeshPass() : shader_(MESH_VERTEX, MESH_FRAGMENT) {
    glGenBuffers(1, &instanceBuffer_);
}

MeshPass::~MeshPass() {
    for (auto& [mesh, gpu] : meshes_) {
        glDeleteVertexArrays(1, &gpu.vao);
        glDeleteBuffers(1, &gpu.vertices);
        glDeleteBuffers(1, &gpu.indices);
    }
    glDeleteBuffers(1, &instanceBuffer_);
}

// The cache is keyed by the mesh's address and filled once, so a mesh has to keep its address and
// its shape for as long as this pass draws it.
const MeshPass::GpuMesh& MeshPass::Upload(const Mesh& mesh) {
    auto [it, added] = meshes_.try_emplace(&mesh);
    GpuMesh& g = it->second;
    if (!added) return g;
    glGenVertexArrays(1, &g.vao);
    glGenBuffers(1, &g.vertices);
    glGenBuffers(1, &g.indices);
    const Welded w = Weld(mesh);
    glBindVertexArray(g.vao);
    glBindBuffer(GL_ARRAY_BUFFER, g.vertices);
    glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(w.positions.size() * sizeof(glm::vec3)), w.positions.data(),
                 GL_STATIC_DRAW);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(glm::vec3), nullptr);
    // The index buffer binding belongs to the vertex array, so it is made while g.vao is bound.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, g.indices);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, GLsizeiptr(w.indices.size() * sizeof(uint32_t)), w.indices.data(),
                 GL_STATIC_DRAW);
    g.indexCount = GLsizei(w.indices.size());
    // Locations 2 to 6 are the four model columns and the colour, advanced once per instance.
    // Their pointers are left to BindInstances, because the slice changes from draw to draw.
    for (GLuint a = 2; a <= 6; ++a) {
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
        // Doubling leaves room to grow: 100 instances against a capacity of 80 allocate 200, and
        // later frames of up to 200 reuse that storage.
        instanceCapacity_ = total * 2;
        glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(instanceCapacity_ * sizeof(InstanceData)), nullptr,
                     GL_DYNAMIC_DRAW);
    }
    size_t offset = 0;
    for (const InstanceBatch* b : batches) {
        glBufferSubData(GL_ARRAY_BUFFER, GLintptr(offset * sizeof(InstanceData)),
                        GLsizeiptr(b->instances.size() * sizeof(InstanceData)), b->instances.data());
        // Draw adds up the same counts in the same order, so both must walk the batches alike.
        offset += b->instances.size();
    }
}

void MeshPass::BindInstances(size_t firstInstance) {
    // ES 3.0 has no base instance, so each batch points the instance attributes at its slice.
    const size_t base = firstInstance * sizeof(InstanceData);
    // glVertexAttribPointer captures the buffer bound at the time, and Upload may have bound a
    // mesh's own. With 80 bytes per instance, a slice starting at instance 10 has its columns at
    // 800, 816, 832 and 848 and its colour at 864.
    glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer_);
    for (GLuint column = 0; column < 4; ++column)
        glVertexAttribPointer(2 + column, 4, GL_FLOAT, GL_FALSE, STRIDE,
                              reinterpret_cast<void*>(base + column * sizeof(glm::vec4)));
    glVertexAttribPointer(6, 4, GL_FLOAT, GL_FALSE, STRIDE,
                          reinterpret_cast<void*>(base + offsetof(InstanceData, color)));
}

int MeshPass::Draw(const std::vector<const InstanceBatch*>& batches, const FrameView& view) {
    if (batches.empty()) return 0;
    UploadInstances(batches);
    shader_.Use();
    glUniformMatrix4fv(shader_.Uniform("uViewProjection"), 1, GL_FALSE, glm::value_ptr(view.viewProjection));
    glUniform3fv(shader_.Uniform("uCameraPosition"), 1, glm::value_ptr(view.cameraPosition));
    glUniform3fv(shader_.Uniform("uCameraForward"), 1, glm::value_ptr(view.cameraForward));
    glUniform1f(shader_.Uniform("uOrthographic"), view.orthographic ? 1.0f : 0.0f);
    glUniform3fv(shader_.Uniform("uLightDirection"), 1, glm::value_ptr(view.lightDirection));
    glUniform3fv(shader_.Uniform("uLightColor"), 1, glm::value_ptr(view.lightColor));
    glUniform3fv(shader_.Uniform("uAmbient"), 1, glm::value_ptr(view.ambient));
    const GLint unlit = shader_.Uniform("uUnlit");
    int calls = 0;
    size_t first = 0;
    for (const InstanceBatch* b : batches) {
        const GpuMesh& g = Upload(*b->mesh);
        // Upload binds the vertex array for a new mesh but not for a cached one, so it is bound
        // here in both cases.
        glBindVertexArray(g.vao);
        BindInstances(first);
        // A batch without a material is drawn lit.
        glUniform1f(unlit, b->material && b->material->Unlit ? 1.0f : 0.0f);
        glDrawElementsInstanced(GL_TRIANGLES, g.indexCount, GL_UNSIGNED_INT, nullptr,
                                GLsizei(b->instances.size()));
        first += b->instances.size();
        ++calls;
    }
    // Unbinding keeps later buffer and attribute calls from altering the last mesh's vertex array.
    glBindVertexArray(0);
    return calls;
}

}  // namespace engine
