#pragma once

#include <memory>
#include <optional>
#include <unordered_map>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

#include "engine/render/draw_2d.h"
#include "engine/render/internal/gl_shader.h"

namespace engine {

// Draws the interface's screen-pixel quads over the frame: one call per run of quads that share a
// texture and a clip rectangle. Textures upload when their version changes and are dropped when
// their owner lets them go.
class OverlayPass {
public:
    OverlayPass();
    ~OverlayPass();
    OverlayPass(const OverlayPass&) = delete;
    OverlayPass& operator=(const OverlayPass&) = delete;

    // `screen` is the size of the pixel space the quads use; `drawable` the framebuffer's.
    int Draw(const DrawList2D& list, glm::vec2 screen, glm::ivec2 drawable);

private:
    struct Vertex {
        glm::vec2 position;
        glm::vec2 uv;
        glm::vec4 color;
    };
    struct GpuTexture {
        GLuint id = 0;
        uint32_t version = 0;
        std::weak_ptr<const TextureData> owner;
    };
    struct Clip {
        glm::vec2 min, max;
        bool operator==(const Clip&) const = default;
    };
    GLuint TextureFor(const std::shared_ptr<const TextureData>& texture);
    void DropReleasedTextures();
    static std::vector<std::optional<Clip>> ClipsPerQuad(const DrawList2D& list);
    void Scissor(const std::optional<Clip>& clip, glm::vec2 screen, glm::ivec2 drawable) const;

    GlShader shader_;
    GLuint vao_ = 0, buffer_ = 0, white_ = 0;
    std::unordered_map<const TextureData*, GpuTexture> textures_;
    std::vector<Vertex> vertices_;
};

}  // namespace engine
