#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include <glm/vec2.hpp>

#include "engine/core/system.h"
#include "engine/render/draw_2d.h"

namespace engine {

class RenderBackend;

// Draws the active and persistent scenes through the main camera into the current OpenGL ES 3.0
// context, then the interface overlay on top. Construct it with a context current; headless runs
// have none, and Find() is then null.
class Renderer final : public System {
public:
    Renderer();
    ~Renderer() override;
    Renderer(const Renderer&) = delete;
    Renderer& operator=(const Renderer&) = delete;

    // The renderer of the running engine, or null (headless).
    static Renderer* Find();

    void Render() override;

    // Screen-pixel quads drawn on top of the 3D scene this frame; cleared after drawing.
    DrawList2D& Overlay() { return overlay_; }

    // Writes the last rendered frame as a PNG; false when nothing was rendered or the file fails.
    bool SaveScreenshot(const std::string& pngPath);

    // The backend reports the drawable size; the frame is rendered at that size.
    void SetDrawableSize(glm::ivec2 size);
    glm::ivec2 DrawableSize() const { return size_; }

    int DrawCallsLastFrame() const { return drawCallsLastFrame_; }
    uint64_t FramesRendered() const { return framesRendered_; }

private:
    std::unique_ptr<RenderBackend> backend_;
    DrawList2D overlay_;
    glm::ivec2 size_{540, 960};
    int drawCallsLastFrame_ = 0;
    uint64_t framesRendered_ = 0;
};

}  // namespace engine
