#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

namespace engine {

// A CPU-side RGBA8 image the renderer uploads when its version changes (glyph atlases, sprites).
struct TextureData {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> rgba;  // width * height * 4, rows top to bottom
    uint32_t version = 1;       // bump after changing the pixels
};

// One textured, tinted quad in screen pixels, (0, 0) top-left. A null texture draws flat colour.
struct Quad2D {
    glm::vec2 min;
    glm::vec2 max;
    glm::vec2 uvMin{0, 0};
    glm::vec2 uvMax{1, 1};
    glm::vec4 color{1, 1, 1, 1};
    std::shared_ptr<const TextureData> texture;
};

// What the interface hands the renderer each frame: quads in draw order, back to front, and clip
// rectangles (scroll views) as ranges over them.
struct DrawList2D {
    struct Clip {
        size_t first = 0;
        size_t count = 0;
        glm::vec2 min, max;
    };
    std::vector<Quad2D> quads;
    std::vector<Clip> clips;
    void Clear() {
        quads.clear();
        clips.clear();
    }
};

}  // namespace engine
