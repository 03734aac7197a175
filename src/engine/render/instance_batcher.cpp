#include "engine/render/instance_batcher.h"

#include <functional>

#include <glm/gtc/matrix_transform.hpp>
#include <glm/matrix.hpp>

#include "engine/core/scene.h"
#include "engine/core/transform.h"
#include "engine/render/mesh_renderer.h"

namespace engine {

size_t InstanceBatcher::KeyHash::operator()(const Key& k) const {
    return std::hash<const void*>()(k.mesh) * 31 + std::hash<const void*>()(k.material);
}

void InstanceBatcher::Clear() {
    for (InstanceBatch& b : batches_) b.instances.clear();
}

void InstanceBatcher::Add(const Mesh* mesh, const Material* material, const glm::mat4& model,
                          const glm::vec4& color) {
    if (!mesh) return;
    auto [it, added] = index_.try_emplace(Key{mesh, material}, batches_.size());
    if (added) batches_.push_back({mesh, material, {}});
    batches_[it->second].instances.push_back({model, color});
}

void InstanceBatcher::Collect(const Scene& scene) {
    for (MeshRenderer* r : scene.FindObjectsOfType<MeshRenderer>()) {
        if (!r->IsActiveAndEnabled()) continue;
        const glm::mat4 model = glm::scale(r->transform().LocalToWorld(), r->Size);
        Add(r->ResolveMesh(), &r->EffectiveMaterial(), model, r->Color());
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
