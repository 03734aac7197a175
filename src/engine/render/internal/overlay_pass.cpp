/*
 * Turns a list of 2D quads into textured, tinted triangles and draws them in list order. Each draw
 * first frees textures whose images are gone, then writes six vertices per quad into one streamed
 * buffer, works out a clip per quad and walks the list in runs. Textures are cached by image
 * address, with a weak owner and a version deciding when to upload again. The pass sets no blend,
 * depth or culling state, so the caller must have that ready, and a GL context must be current
 * from construction to destruction.
 */
#include "engine/render/internal/overlay_pass.h"

#include <algorithm>
#include <array>
#include <cmath>

#include <glm/common.hpp>

namespace engine {

namespace {

// Maps top-left pixel coordinates to clip space, flipping Y: on an 800x600 screen (0, 0) becomes
// (-1, 1) and (800, 600) becomes (1, -1).
const char* OVERLAY_VERTEX = R"(#version 300 es
layout(location = 0) in vec2 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
uniform vec2 uScreen;
out vec2 vUv;
out vec4 vColor;
void main() {
    vec2 ndc = vec2(aPosition.x / uScreen.x * 2.0 - 1.0, 1.0 - aPosition.y / uScreen.y * 2.0);
    gl_Position = vec4(ndc, 0.0, 1.0);
    vUv = aUv;
    vColor = aColor;
}
)";

const char* OVERLAY_FRAGMENT = R"(#version 300 es
precision mediump float;
in vec2 vUv;
in vec4 vColor;
uniform sampler2D uTexture;
out vec4 oColor;
void main() { oColor = texture(uTexture, vUv) * vColor; }
)";

// Returns with the new texture still bound, which the constructor relies on for its upload. The
// linear minifying filter matters: the GL default expects mipmaps, and without them the texture
// would be incomplete.
GLuint MakeTexture() {
    GLuint id = 0;
    glGenTextures(1, &id);
    glBindTexture(GL_TEXTURE_2D, id);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    return id;
}

}  // namespace

OverlayPass::OverlayPass() : shader_(OVERLAY_VERTEX, OVERLAY_FRAGMENT) {
    glGenVertexArrays(1, &vao_);
    glGenBuffers(1, &buffer_);
    glBindVertexArray(vao_);
    // The buffer must be bound before the attribute pointers are set, because the vertex array
    // records whichever buffer is bound at that moment.
    glBindBuffer(GL_ARRAY_BUFFER, buffer_);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, sizeof(Vertex), nullptr);
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, sizeof(Vertex),
                          reinterpret_cast<void*>(offsetof(Vertex, uv)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, sizeof(Vertex),
                          reinterpret_cast<void*>(offsetof(Vertex, color)));
    glBindVertexArray(0);
    // Sampling a white pixel leaves the vertex colour unchanged, so untextured quads go through
    // the same shader.
    white_ = MakeTexture();
    const uint8_t pixel[4] = {255, 255, 255, 255};
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, pixel);
}

OverlayPass::~OverlayPass() {
    for (auto& [key, t] : textures_) glDeleteTextures(1, &t.id);
    glDeleteTextures(1, &white_);
    glDeleteBuffers(1, &buffer_);
    glDeleteVertexArrays(1, &vao_);
}

// Null or empty images map to the white pixel. A new cache entry has an empty owner, so it fails
// the owner check and uploads on first use.
GLuint OverlayPass::TextureFor(const std::shared_ptr<const TextureData>& texture) {
    if (!texture || texture->width <= 0 || texture->height <= 0) return white_;
    GpuTexture& t = textures_[texture.get()];
    // A new image at a freed one's address must not inherit its pixels.
    const bool sameOwner = t.owner.lock() == texture;
    if (!t.id) t.id = MakeTexture();
    // The version alone is not enough: two different images at one address may both be at version
    // 1, and then only the owner check forces the upload.
    if (!sameOwner || t.version != texture->version) {
        glBindTexture(GL_TEXTURE_2D, t.id);
        glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, texture->width, texture->height, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                     texture->rgba.data());
        t.version = texture->version;
        t.owner = texture;
    }
    return t.id;
}

void OverlayPass::DropReleasedTextures() {
    for (auto it = textures_.begin(); it != textures_.end();) {
        if (it->second.owner.expired()) {
            glDeleteTextures(1, &it->second.id);
            it = textures_.erase(it);
        } else {
            ++it;
        }
    }
}

// Quads outside every clip range stay empty, meaning unclipped. Spans of 0 to 100 and 50 to 200
// combine to 50 to 100; disjoint ones leave min above max, which Scissor turns into a zero size.
std::vector<std::optional<OverlayPass::Clip>> OverlayPass::ClipsPerQuad(const DrawList2D& list) {
    std::vector<std::optional<Clip>> out(list.quads.size());
    // Nested scroll views clip to the overlap of their rectangles.
    for (const DrawList2D::Clip& c : list.clips)
        for (size_t i = c.first; i < std::min(list.quads.size(), c.first + c.count); ++i)
            out[i] = out[i] ? Clip{glm::max(out[i]->min, c.min), glm::min(out[i]->max, c.max)}
                            : Clip{c.min, c.max};
    return out;
}

void OverlayPass::Scissor(const std::optional<Clip>& clip, glm::vec2 screen, glm::ivec2 drawable) const {
    if (!clip) {
        glDisable(GL_SCISSOR_TEST);
        return;
    }
    // Draw has already rejected a zero screen size, so this division is sound.
    const glm::vec2 scale = glm::vec2(drawable) / screen;
    // Rounds outward so partly covered pixels survive. With a scale of 2, x from 10 to 50.2
    // becomes 20 to 101, a width of 81.
    const glm::vec2 lo = glm::floor(clip->min * scale), hi = glm::ceil(clip->max * scale);
    const glm::ivec2 size = glm::max(glm::ivec2(hi - lo), glm::ivec2(0));
    glEnable(GL_SCISSOR_TEST);
    // GL measures from the bottom edge, so the clip's lower edge gives the origin: a bottom at 40
    // in a 600-high target starts at 560.
    glScissor(int(lo.x), drawable.y - int(hi.y), size.x, size.y);
}

int OverlayPass::Draw(const DrawList2D& list, glm::vec2 screen, glm::ivec2 drawable) {
    // Runs before the early return, so textures are released even when there is nothing to draw.
    DropReleasedTextures();
    if (list.quads.empty() || screen.x <= 0 || screen.y <= 0) return 0;
    vertices_.clear();
    for (const Quad2D& q : list.quads) {
        const std::array<glm::vec2, 4> p = q.Corners();
        const Vertex a{p[0], q.uvMin, q.color}, b{p[1], {q.uvMax.x, q.uvMin.y}, q.color};
        const Vertex c{p[2], q.uvMax, q.color}, d{p[3], {q.uvMin.x, q.uvMax.y}, q.color};
        // Two triangles share the a-c diagonal. Six vertices per quad put quad n at vertex 6n,
        // which the draw call below depends on.
        vertices_.insert(vertices_.end(), {a, b, c, a, c, d});
    }
    const auto clips = ClipsPerQuad(list);
    shader_.Use();
    glUniform2f(shader_.Uniform("uScreen"), screen.x, screen.y);
    glUniform1i(shader_.Uniform("uTexture"), 0);
    glActiveTexture(GL_TEXTURE0);
    glBindVertexArray(vao_);
    glBindBuffer(GL_ARRAY_BUFFER, buffer_);
    glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(vertices_.size() * sizeof(Vertex)), vertices_.data(),
                 GL_STREAM_DRAW);
    int calls = 0;
    // Only neighbours merge, since reordering would change what overlaps what. Textures A, A, B, A
    // under one clip take three calls.
    for (size_t first = 0; first < list.quads.size();) {
        const GLuint texture = TextureFor(list.quads[first].texture);
        size_t end = first + 1;
        while (end < list.quads.size() && clips[end] == clips[first] &&
               TextureFor(list.quads[end].texture) == texture)
            ++end;
        Scissor(clips[first], screen, drawable);
        // Bind only after the run has been measured: TextureFor may upload, and so bind, a
        // different texture while looking ahead.
        glBindTexture(GL_TEXTURE_2D, texture);
        glDrawArrays(GL_TRIANGLES, GLint(first * 6), GLsizei((end - first) * 6));
        ++calls;
        first = end;
    }
    glDisable(GL_SCISSOR_TEST);
    glBindVertexArray(0);
    return calls;
}

}  // namespace engine
