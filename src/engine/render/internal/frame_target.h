#pragma once

#include <cstdint>
#include <vector>

#include <glm/vec2.hpp>

#include "engine/render/internal/gl_shader.h"

namespace engine {

// The frame is drawn into our own colour and depth buffers and copied to the window, so the last
// frame can still be read back after the window swapped (screenshots between frames).
class FrameTarget {
public:
    FrameTarget() = default;
    ~FrameTarget();
    FrameTarget(const FrameTarget&) = delete;
    FrameTarget& operator=(const FrameTarget&) = delete;

    void Bind(glm::ivec2 size);
    void CopyToWindow() const;
    // RGBA rows, top row first; empty before the first frame.
    std::vector<uint8_t> ReadPixels(glm::ivec2& size) const;

private:
    void Release();
    GLuint framebuffer_ = 0, color_ = 0, depth_ = 0;
    glm::ivec2 size_{0, 0};
};

}  // namespace engine
