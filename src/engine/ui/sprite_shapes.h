#pragma once

#include <cmath>
#include <numbers>
#include <vector>

#include <glm/trigonometric.hpp>
#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

#include "engine/ui/vector_sprite.h"

// Builders for the shapes of a VectorSprite: the engine draws its plain shapes with them, a game
// its pictures.
namespace engine::sprite_shapes {

using Shape = VectorSprite::Shape;
using Kind = VectorSprite::ShapeKind;

inline Shape Box(glm::vec2 center, glm::vec2 half, float corner, glm::vec4 color = glm::vec4(1.0f)) {
    Shape s;
    s.kind = Kind::RoundedRect;
    s.center = center;
    s.halfSize = half;
    s.corner = corner;
    s.color = color;
    return s;
}

inline Shape Disc(glm::vec2 center, float radius, glm::vec4 color = glm::vec4(1.0f)) {
    Shape s;
    s.kind = Kind::Circle;
    s.center = center;
    s.halfSize = {radius, radius};
    s.color = color;
    return s;
}

inline Shape Ring(glm::vec2 center, float radius, float thickness, glm::vec4 color = glm::vec4(1.0f)) {
    Shape s = Disc(center, radius, color);
    s.kind = Kind::Ring;
    s.corner = thickness;
    return s;
}

inline Shape Poly(std::vector<glm::vec2> points, glm::vec4 color = glm::vec4(1.0f)) {
    Shape s;
    s.kind = Kind::Polygon;
    s.points = std::move(points);
    s.color = color;
    return s;
}

inline std::vector<glm::vec2> StarPoints(glm::vec2 c, float outer, float inner, int tips) {
    std::vector<glm::vec2> pts;
    for (int i = 0; i < tips * 2; ++i) {
        const float r = i % 2 == 0 ? outer : inner;
        const float a = float(i) * std::numbers::pi_v<float> / float(tips);
        pts.push_back(c + glm::vec2(std::sin(a), -std::cos(a)) * r);  // first tip straight up
    }
    return pts;
}

// Points along a circle from one angle to another, in degrees (y grows downwards).
inline std::vector<glm::vec2> ArcPoints(glm::vec2 center, float radius, float from, float to, int steps) {
    std::vector<glm::vec2> points;
    for (int i = 0; i <= steps; ++i) {
        const float a = glm::radians(from + (to - from) * float(i) / float(steps));
        points.push_back(center + radius * glm::vec2(std::cos(a), std::sin(a)));
    }
    return points;
}

}  // namespace engine::sprite_shapes
