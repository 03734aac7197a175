#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include <glm/mat2x2.hpp>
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

// One textured, tinted quad in screen pixels, (0, 0) top-left: the rectangle min..max, turned by
// `turn` about `pivot` when it belongs to a turned interface element. A null texture draws flat
// colour.
struct Quad2D {
    glm::vec2 min;
    glm::vec2 max;
    glm::vec2 uvMin{0, 0};
    glm::vec2 uvMax{1, 1};
    glm::vec4 color{1, 1, 1, 1};
    std::shared_ptr<const TextureData> texture;
    glm::mat2 turn{1.0f};
    glm::vec2 pivot{0.0f};

    bool Turned() const { return turn != glm::mat2(1.0f); }
    // Where the corners min, (max.x, min.y), max and (min.x, max.y) land on the screen. An upright
    // quad keeps its exact corners.
    std::array<glm::vec2, 4> Corners() const {
        std::array<glm::vec2, 4> c{min, glm::vec2(max.x, min.y), max, glm::vec2(min.x, max.y)};
        if (Turned())
            for (glm::vec2& p : c) p = pivot + turn * (p - pivot);
        return c;
    }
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
