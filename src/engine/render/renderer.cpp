/*
 * Runs a frame by handing the drawable size and the overlay to the backend, and keeps the counters
 * and the screenshot path around it.
 */
#include "engine/render/renderer.h"

#include "engine/core/log.h"
#include "engine/core/runtime.h"
#include "engine/render/internal/render_backend.h"
#include "engine/render/png_writer.h"

namespace engine {

Renderer::Renderer() : backend_(std::make_unique<RenderBackend>()) {}

// Defined here because unique_ptr needs the complete RenderBackend to delete it, and the header
// only declares that class.
Renderer::~Renderer() = default;

Renderer* Renderer::Find() {
    return Runtime::Exists() ? Runtime::Current().GetSystem<Renderer>() : nullptr;
}

void Renderer::SetDrawableSize(glm::ivec2 size) {
    size_ = size;
}

void Renderer::Render() {
    drawCallsLastFrame_ = backend_->DrawFrame(size_, overlay_);
    overlay_.Clear();
    ++framesRendered_;
}

bool Renderer::SaveScreenshot(const std::string& pngPath) {
    // Before the first frame there is nothing to read back.
    if (framesRendered_ == 0) return false;
    glm::ivec2 size;
    std::vector<uint8_t> pixels = backend_->ReadPixels(size);
    // Blending leaves partial alpha in the frame; a screenshot is what the player sees.
    for (size_t i = 3; i < pixels.size(); i += 4) pixels[i] = 255;
    const bool ok = PngWriter::Write(pngPath, size.x, size.y, pixels);
    if (!ok) Log::Warning("Cannot write the screenshot {}", pngPath);
    return ok;
}

}  // namespace engine
