#pragma once

#include <unordered_map>
#include <vector>

#include <glm/mat4x4.hpp>
#include <glm/vec4.hpp>

namespace engine {

class Material;
class Mesh;
class Scene;

struct InstanceData {
    glm::mat4 model;
    glm::vec4 color;
};

// Every renderer of one mesh and one material: one instanced draw.
struct InstanceBatch {
    const Mesh* mesh = nullptr;
    const Material* material = nullptr;
    std::vector<InstanceData> instances;
};

// What the frame is seen through: renderers outside it are skipped, and round primitives that
// come out only a few pixels wide are drawn with fewer segments.
struct CullView {
    glm::mat4 viewProjection{1.0f};
    // Pixels per world unit at clip w = 1: the projection's vertical scale times half the
    // viewport height (perspective sizes then shrink with w, orthographic ones have w = 1).
    float focalPixels = 480.0f;
};

// Groups the visible mesh renderers by mesh and material each frame. Colour overrides ride along
// per instance, so they never split a batch. Batches keep their storage from frame to frame.
class InstanceBatcher {
public:
    void Clear();
    void Add(const Mesh* mesh, const Material* material, const glm::mat4& model, const glm::vec4& color);
    // Adds every active and enabled MeshRenderer of the scene; with a view, only those it sees.
    void Collect(const Scene& scene, const CullView* view = nullptr);
    // Segments a round primitive needs at its size on screen: the renderer's own when large, fewer
    // (never below kMinLodSegments) when small.
    static int LodSegments(int segments, float pixelDiameter);
    static constexpr int kMinLodSegments = 6;
    // Non-empty batches, in the order their first renderer was met.
    std::vector<const InstanceBatch*> Batches() const;
    size_t InstanceCount() const;

private:
    struct Key {
        const Mesh* mesh;
        const Material* material;
        bool operator==(const Key&) const = default;
    };
    struct KeyHash {
        size_t operator()(const Key& k) const;
    };
    std::vector<InstanceBatch> batches_;
    std::unordered_map<Key, size_t, KeyHash> index_;
};

}  // namespace engine
