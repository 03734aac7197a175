/*
 * Owns an offscreen framebuffer with a colour and a depth-stencil renderbuffer. Bind creates or
 * resizes them and directs drawing there, CopyToWindow blits the colour to the default
 * framebuffer, and ReadPixels fetches it back as an image. A frame therefore runs Bind, drawing,
 * CopyToWindow, and the contents stay readable until the next drawing or resize.
 */
#include "engine/render/internal/frame_target.h"

#include <algorithm>
#include <cstring>

#include <glm/common.hpp>

namespace engine {

FrameTarget::~FrameTarget() {
    Release();
}

void FrameTarget::Release() {
    if (framebuffer_) glDeleteFramebuffers(1, &framebuffer_);
    if (color_) glDeleteRenderbuffers(1, &color_);
    if (depth_) glDeleteRenderbuffers(1, &depth_);
    // Zeroed names tell Bind to create new objects and make a second Release harmless.
    framebuffer_ = color_ = depth_ = 0;
}

void FrameTarget::Bind(glm::ivec2 size) {
    // A window of 0 x 0 becomes 1 x 1, so the storage has no zero side.
    size = glm::max(size, glm::ivec2(1));
    // Storage is rebuilt on a size change alone; otherwise the old objects are bound again.
    if (!framebuffer_ || size != size_) {
        Release();
        size_ = size;
        glGenFramebuffers(1, &framebuffer_);
        glGenRenderbuffers(1, &color_);
        glGenRenderbuffers(1, &depth_);
        glBindRenderbuffer(GL_RENDERBUFFER, color_);
        glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, size.x, size.y);
        glBindRenderbuffer(GL_RENDERBUFFER, depth_);
        glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH24_STENCIL8, size.x, size.y);
        glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, color_);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER, depth_);
    }
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
    glViewport(0, 0, size_.x, size_.y);
}

void FrameTarget::CopyToWindow() const {
    glBindFramebuffer(GL_READ_FRAMEBUFFER, framebuffer_);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
    glBlitFramebuffer(0, 0, size_.x, size_.y, 0, 0, size_.x, size_.y, GL_COLOR_BUFFER_BIT, GL_NEAREST);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

std::vector<uint8_t> FrameTarget::ReadPixels(glm::ivec2& size) const {
    // The size is reported even when the result is empty.
    size = size_;
    if (!framebuffer_) return {};
    std::vector<uint8_t> pixels(size_t(size_.x) * size_t(size_.y) * 4);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, framebuffer_);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, size_.x, size_.y, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
    glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
    // GL reads bottom row first; images are stored top row first.
    const size_t row = size_t(size_.x) * 4;
    std::vector<uint8_t> line(row);
    // Swapping half the rows is enough: with 5 rows, 0 and 4 then 1 and 3 trade places, and row 2
    // stays.
    for (int y = 0; y < size_.y / 2; ++y) {
        uint8_t* top = pixels.data() + size_t(y) * row;
        uint8_t* bottom = pixels.data() + size_t(size_.y - 1 - y) * row;
        std::memcpy(line.data(), top, row);
        std::memcpy(top, bottom, row);
        std::memcpy(bottom, line.data(), row);
    }
    return pixels;
}

}  // namespace engine
