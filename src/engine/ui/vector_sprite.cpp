/*
 * Turns a list of shapes into pixels by way of signed distances. For each pixel, Rasterize asks
 * Distance how far the centre lies from every shape, makes a coverage from that and blends the
 * shape over what earlier ones left. The order of Add calls is therefore the painting order.
 */
#include "engine/ui/vector_sprite.h"

#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>
#include <glm/vec3.hpp>

namespace engine {
namespace {
// Measures to a box shrunk by r, then takes r off again. With half (0.5, 0.3), r 0.1 and p (0.6,
// 0), q is (0.2, -0.2) and the result 0.2 - 0.1 = 0.1 outside. Limiting r to the smaller half
// extent keeps the inner box from turning inside out.
float RoundedBox(glm::vec2 p, glm::vec2 half, float r) {
    r = std::min({r, half.x, half.y});
    const glm::vec2 q = glm::abs(p) - (half - glm::vec2(r));
    return glm::length(glm::max(q, glm::vec2(0.0f))) + std::min(std::max(q.x, q.y), 0.0f) - r;
}

// Exact signed distance to a closed polygon (even-odd inside test).
float PolygonDistance(const std::vector<glm::vec2>& v, glm::vec2 p) {
    // Fewer than three points enclose nothing; the huge distance gives zero coverage.
    if (v.size() < 3) return 1e9f;
    // Distances stay squared through the loop, so one square root at the end is enough.
    float d = glm::dot(p - v[0], p - v[0]);
    bool inside = false;
    for (size_t i = 0, j = v.size() - 1; i < v.size(); j = i, ++i) {
        const glm::vec2 e = v[j] - v[i];
        const glm::vec2 w = p - v[i];
        const glm::vec2 b = w - e * std::clamp(glm::dot(w, e) / glm::dot(e, e), 0.0f, 1.0f);
        d = std::min(d, glm::dot(b, b));
        const bool c1 = p.y >= v[i].y, c2 = p.y<v[j].y, c3 = e.x * w.y> e.y * w.x;
        // Flips for each edge crossed on one side of p. The >= and < pair counts a corner shared
        // by two edges once.
        if ((c1 && c2 && c3) || (!c1 && !c2 && !c3)) inside = !inside;
    }
    return (inside ? -1.0f : 1.0f) * std::sqrt(d);
}

uint8_t ToByte(float v) {
    return uint8_t(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f));
}
}  // namespace

VectorSprite& VectorSprite::Add(Shape shape) {
    shapes_.push_back(std::move(shape));
    return *this;
}

float VectorSprite::Distance(const Shape& s, glm::vec2 p) {
    const glm::vec2 local = p - s.center;
    switch (s.kind) {
        case ShapeKind::RoundedRect:
            return RoundedBox(local, s.halfSize, s.corner);
        case ShapeKind::Capsule:
            return RoundedBox(local, s.halfSize, std::min(s.halfSize.x, s.halfSize.y));
        case ShapeKind::Circle:
            return glm::length(local) - s.halfSize.x;
        case ShapeKind::Ring:
            // A radius of 0.4 and a thickness of 0.1 fill the band from 0.35 to 0.45.
            return std::abs(glm::length(local) - s.halfSize.x) - s.corner * 0.5f;
        case ShapeKind::Polygon:
            return PolygonDistance(s.points, p);
    }
    return 1e9f;
}

TextureData VectorSprite::Rasterize(int width, int height) const {
    TextureData out;
    out.width = width;
    out.height = height;
    out.rgba.assign(size_t(width) * size_t(height) * 4, 0);
    // Converts unit distances to pixels: at 128, a centre 0.25/128 outside the edge gets coverage
    // 0.25.
    const float pixels = float(std::min(width, height));
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const glm::vec2 p((float(x) + 0.5f) / float(width), (float(y) + 0.5f) / float(height));
            glm::vec4 dst(0.0f);
            for (const Shape& s : shapes_) {
                // Half a pixel either side of the edge blends, which keeps edges smooth at any size.
                const float coverage = std::clamp(0.5f - Distance(s, p) * pixels, 0.0f, 1.0f);
                const float a = s.color.a * coverage;
                // Also keeps outA above zero for the division below.
                if (a <= 0.0f) continue;
                const float outA = a + dst.a * (1.0f - a);
                const glm::vec3 rgb = (glm::vec3(s.color) * a + glm::vec3(dst) * dst.a * (1.0f - a)) / outA;
                dst = glm::vec4(rgb, outA);
            }
            uint8_t* px = &out.rgba[(size_t(y) * size_t(width) + size_t(x)) * 4];
            for (int c = 0; c < 4; ++c) px[c] = ToByte(dst[c]);
        }
    }
    return out;
}

}  // namespace engine
