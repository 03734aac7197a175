#pragma once

#include <vector>

#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "engine/render/internal/gl_shader.h"

namespace engine {

class Scene;
struct FrameView;

// The unlit extras of the world: particles as camera-facing instanced quads (one call for all
// systems), and lines and range circles as one batch of coloured triangles.
class EffectsPass {
public:
    EffectsPass();
    ~EffectsPass();
    EffectsPass(const EffectsPass&) = delete;
    EffectsPass& operator=(const EffectsPass&) = delete;

    void Clear();
    void Collect(const Scene& scene);
    // Returns the number of draw calls made.
    int Draw(const FrameView& view);

private:
    struct ParticleInstance {
        glm::vec4 centerAndSize;
        glm::vec4 color;
    };
    struct ColorVertex {
        glm::vec3 position;
        glm::vec4 color;
    };
    void AddRibbon(const std::vector<glm::vec3>& points, bool loop, float width, const glm::vec4& color);
    void AddTriangle(glm::vec3 a, glm::vec3 b, glm::vec3 c, const glm::vec4& color);
    int DrawParticles(const FrameView& view);
    int DrawTriangles(const FrameView& view);

    GlShader particleShader_;
    GlShader colorShader_;
    GLuint particleVao_ = 0, cornerBuffer_ = 0, particleBuffer_ = 0;
    GLuint colorVao_ = 0, colorBuffer_ = 0;
    std::vector<ParticleInstance> particles_;
    std::vector<ColorVertex> triangles_;
};

}  // namespace engine
