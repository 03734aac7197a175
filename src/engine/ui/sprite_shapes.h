#pragma once

#include <cmath>
#include <map>
#include <numbers>
#include <string>
#include <vector>

#include <glm/trigonometric.hpp>
#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

#include "engine/ui/vector_sprite.h"

// The shape builders the sprite library draws its pictures with.
namespace engine::sprite_shapes {

using Shape = VectorSprite::Shape;
using Kind = VectorSprite::ShapeKind;

inline constexpr glm::vec4 kOutline{0.16f, 0.12f, 0.10f, 1.0f};
inline constexpr glm::vec4 kGold{1.0f, 0.80f, 0.22f, 1.0f};
inline constexpr glm::vec4 kWhite{1.0f, 1.0f, 1.0f, 1.0f};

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

// The dialogs' pictures: keys, chests, padlocks, switches and the helmet icons.
void AddDialogSprites(std::map<std::string, VectorSprite, std::less<>>& m);
// The woodcutter's upgrades, one picture each, for the new-weapon dialog.
void AddUpgradeSprites(std::map<std::string, VectorSprite, std::less<>>& m);

}  // namespace engine::sprite_shapes
