#pragma once

#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

#include "engine/render/draw_2d.h"

namespace engine {

// A small picture described by shapes, drawn in code so the game ships no image files. Shapes
// live in a unit square (0, 0) top-left to (1, 1) bottom-right and are painted in order with
// anti-aliased edges. Colours are multiplied by the image's tint, so most sprites are white.
class VectorSprite {
public:
    enum class ShapeKind { RoundedRect, Circle, Ring, Polygon, Capsule };

    struct Shape {
        ShapeKind kind = ShapeKind::RoundedRect;
        glm::vec2 center{0.5f};
        glm::vec2 halfSize{0.5f};       // rounded rect, capsule: half extents; circle, ring: x = radius
        float corner = 0.0f;            // rounded rect corner radius; ring thickness
        std::vector<glm::vec2> points;  // polygon, convex or not, in order
        glm::vec4 color{1.0f};

        friend bool operator==(const Shape&, const Shape&) = default;
    };

    VectorSprite& Add(Shape shape);
    const std::vector<Shape>& Shapes() const { return shapes_; }

    // Signed distance from p to the shape's edge, in unit-square units (negative inside).
    static float Distance(const Shape& s, glm::vec2 p);
    // RGBA8 at the given size, straight (not premultiplied) alpha.
    TextureData Rasterize(int width, int height) const;

    friend bool operator==(const VectorSprite&, const VectorSprite&) = default;

private:
    std::vector<Shape> shapes_;
};

}  // namespace engine
