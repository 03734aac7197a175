/*
 * Sorts mesh renderers into per-mesh, per-material lists of instances ready for instanced drawing.
 * Collect culls each renderer against the view, may swap in a coarser mesh, and passes the result
 * to Add, which finds or creates its batch. Collect only appends, so Clear has to run before it
 * for each new frame. Batches then hands out the lists that received something.
 */
#include "engine/render/instance_batcher.h"

#include <algorithm>
#include <functional>

#include <glm/gtc/matrix_transform.hpp>
#include <glm/matrix.hpp>

#include "engine/core/scene.h"
#include "engine/core/time.h"
#include "engine/core/transform.h"
#include "engine/render/mesh.h"
#include "engine/render/mesh_library.h"
#include "engine/render/mesh_renderer.h"

namespace engine {

size_t InstanceBatcher::KeyHash::operator()(const Key& k) const {
    return std::hash<const void*>()(k.mesh) * 31 + std::hash<const void*>()(k.material);
}

// Empties the instance lists but keeps the batches, because index_ stores positions in batches_
// that must stay valid.
void InstanceBatcher::Clear() {
    for (InstanceBatch& b : batches_) b.instances.clear();
}

void InstanceBatcher::Add(const Mesh* mesh, const Material* material, const glm::mat4& model,
                          const glm::vec4& color) {
    if (!mesh) return;
    // The new position is the current size, which is right only because the push_back follows at
    // once. Positions survive the vector growing, whereas pointers into it, such as those from
    // Batches, do not.
    auto [it, added] = index_.try_emplace(Key{mesh, material}, batches_.size());
    if (added) batches_.push_back({mesh, material, {}});
    batches_[it->second].instances.push_back({model, color});
}

namespace {

bool IsRound(MeshKind kind) {
    return kind == MeshKind::Cylinder || kind == MeshKind::Cone || kind == MeshKind::Sphere ||
           kind == MeshKind::Capsule;
}

// The mesh's bounding sphere in world space: centre and radius.
glm::vec4 WorldSphere(const Mesh& mesh, const glm::mat4& model) {
    const glm::vec3 lo = mesh.BoundsMin(), hi = mesh.BoundsMax();
    const glm::vec3 centre = glm::vec3(model * glm::vec4((lo + hi) * 0.5f, 1.0f));
    // The largest axis scale keeps the sphere big enough under uneven scaling: a unit cube scaled
    // by (1, 2, 3) gets radius 0.866 * 3, about 2.6.
    const float stretch = std::max({glm::length(glm::vec3(model[0])), glm::length(glm::vec3(model[1])),
                                    glm::length(glm::vec3(model[2]))});
    return {centre, glm::length(hi - lo) * 0.5f * stretch};
}

// Whether the sphere touches the clip volume of viewProjection (planes taken from its rows).
bool Visible(const glm::mat4& vp, const glm::vec4& sphere) {
    const glm::vec4 p(glm::vec3(sphere), 1.0f);
    for (int axis = 0; axis < 3; ++axis)
        for (float side : {1.0f, -1.0f}) {
            glm::vec4 plane;
            // glm indexes columns first, so this adds or subtracts one row of the matrix and its
            // last row, giving a plane whose inside is positive.
            for (int c = 0; c < 4; ++c) plane[c] = vp[c][3] + side * vp[c][axis];
            const float len = glm::length(glm::vec3(plane));
            // Rejects only a sphere wholly behind one plane: at distance -3, radius 2 is dropped
            // and radius 4 kept. One just outside a corner may still pass, which costs a draw but
            // never hides anything.
            if (len > 0.0f && glm::dot(plane, p) / len < -sphere.w) return false;
        }
    return true;
}

}  // namespace

int InstanceBatcher::LodSegments(int segments, float pixelDiameter) {
    // About one segment per four pixels of width keeps the outline as round as the pixels allow.
    const int wanted = int(pixelDiameter / 4.0f);
    // With 48 segments, 100 pixels give 25, 10 pixels give 6 and 400 pixels stay at 48. The inner
    // min keeps the lower bound from exceeding the upper, which std::clamp requires, so a mesh of
    // 4 segments stays at 4.
    return std::clamp(wanted, std::min(segments, kMinLodSegments), segments);
}

void InstanceBatcher::Collect(const Scene& scene, const CullView* view) {
    const uint64_t frame = Time::frameCount();
    for (MeshRenderer* r : scene.FindObjectsOfType<MeshRenderer>()) {
        if (!r->IsActiveAndEnabled()) continue;
        const Mesh* mesh = r->ResolveMesh();
        if (!mesh) continue;
        const glm::mat4 model = glm::scale(r->transform().LocalToWorld(), r->Size);
        if (view) {
            const glm::vec4 sphere = WorldSphere(*mesh, model);
            if (!Visible(view->viewProjection, sphere)) continue;
            if (IsRound(r->Kind)) {
                // The sphere can touch the view while its centre lies behind the eye or level with
                // it, so the sign is dropped here and the divisor below is kept above zero.
                const float w = std::abs((view->viewProjection * glm::vec4(glm::vec3(sphere), 1.0f)).w);
                // Radius 1 at w = 10 with focalPixels 480 covers 96 pixels, which asks for 24
                // segments.
                const float pixels = 2.0f * sphere.w * view->focalPixels / std::max(w, 1e-4f);
                const int segments = LodSegments(r->Segments, pixels);
                if (segments != r->Segments) mesh = MeshLibrary::Instance().Get(r->Kind, segments);
            }
        }
        // Reached only by renderers that passed the culling, so the frame mark means drawn, not
        // merely enabled.
        r->gameObject().MarkDrawn(frame);
        Add(mesh, &r->EffectiveMaterial(), model, r->Color());
    }
}

std::vector<const InstanceBatch*> InstanceBatcher::Batches() const {
    std::vector<const InstanceBatch*> out;
    for (const InstanceBatch& b : batches_)
        if (!b.instances.empty()) out.push_back(&b);
    return out;
}

size_t InstanceBatcher::InstanceCount() const {
    size_t n = 0;
    for (const InstanceBatch& b : batches_) n += b.instances.size();
    return n;
}

}  // namespace engine
