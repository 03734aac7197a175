/*
 * Generates the primitive meshes and computes their bounds. Round solids are described as a radius
 * and height profile that is swept around the Y axis, while boxes, planes and rings place their
 * quads directly. All of them end in AddTriangle or AddQuad, which derive the normal from the
 * corner order, so winding decides which way a face points.
 */
#include "engine/render/mesh.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include <glm/geometric.hpp>
#include <glm/gtc/constants.hpp>

namespace engine {

namespace {

// One step of a swept outline: distance from the Y axis and height.
struct ProfilePoint {
    float radius;
    float y;
};

// Angle 0 lies on +Z and a quarter turn on +X, so increasing angles run counter-clockwise seen
// from above.
glm::vec3 OnCircle(float radius, float y, float angle) {
    return {radius * std::sin(angle), y, radius * std::cos(angle)};
}

// Sweeps a profile, bottom to top, around the Y axis. Points on the axis (radius 0) make fans.
Mesh Revolve(const std::vector<ProfilePoint>& profile, int segments) {
    Mesh m;
    segments = std::max(segments, 3);
    for (size_t k = 0; k + 1 < profile.size(); ++k) {
        const ProfilePoint lo = profile[k], hi = profile[k + 1];
        for (int s = 0; s < segments; ++s) {
            const float a0 = glm::two_pi<float>() * float(s) / float(segments);
            const float a1 = glm::two_pi<float>() * float(s + 1) / float(segments);
            const glm::vec3 a = OnCircle(lo.radius, lo.y, a0), b = OnCircle(lo.radius, lo.y, a1);
            const glm::vec3 c = OnCircle(hi.radius, hi.y, a1), d = OnCircle(hi.radius, hi.y, a0);
            // Two points on the axis span no area, and normalizing their zero cross product would
            // give an invalid normal.
            if (lo.radius == 0 && hi.radius == 0) continue;
            // At an axis point two corners of the quad coincide, so a single triangle is added
            // instead.
            if (lo.radius == 0)
                m.AddTriangle(a, c, d);
            else if (hi.radius == 0)
                m.AddTriangle(a, b, c);
            else
                m.AddQuad(a, b, c, d);
        }
    }
    return m;
}

// A quarter circle of the given centre height, from angle `from` to `to` (radians, 0 = equator).
void AppendArc(std::vector<ProfilePoint>& out, float centerY, float from, float to, int steps) {
    // Both ends are included, so this adds steps + 1 points; steps must be at least 1 because it
    // divides.
    for (int i = 0; i <= steps; ++i) {
        const float phi = from + (to - from) * float(i) / float(steps);
        // The cosine of a float half pi is not exactly zero, but Revolve tests for a radius of
        // exactly 0, so poles are snapped.
        const bool pole = std::abs(std::abs(phi) - glm::half_pi<float>()) < 1e-6f;
        out.push_back({pole ? 0.0f : 0.5f * std::cos(phi), centerY + 0.5f * std::sin(phi)});
    }
}

}  // namespace

void Mesh::AddTriangle(glm::vec3 a, glm::vec3 b, glm::vec3 c) {
    // The corners must not lie on one line, or the normal is undefined.
    const glm::vec3 n = glm::normalize(glm::cross(b - a, c - a));
    for (const glm::vec3& p : {a, b, c}) {
        indices.push_back(uint32_t(vertices.size()));
        vertices.push_back({p, n});
    }
}

void Mesh::AddQuad(glm::vec3 a, glm::vec3 b, glm::vec3 c, glm::vec3 d) {
    // Our quads are planar, so one face can share four corners: a third fewer vertices to shade.
    const glm::vec3 n = glm::normalize(glm::cross(b - a, c - a));
    // Taken before the corners are added, so the indices are relative to this face's first vertex.
    const auto first = uint32_t(vertices.size());
    for (const glm::vec3& p : {a, b, c, d}) vertices.push_back({p, n});
    for (uint32_t i : {0u, 1u, 2u, 0u, 2u, 3u}) indices.push_back(first + i);
}

Mesh Mesh::Box() {
    Mesh m;
    for (int axis = 0; axis < 3; ++axis)
        for (float sign : {1.0f, -1.0f}) {
            glm::vec3 n(0), u(0), v(0);
            n[axis] = sign;
            // Giving u the sign as well keeps u x v along n, so the faces on the negative side
            // also wind outward.
            u[(axis + 1) % 3] = sign * 0.5f;
            v[(axis + 2) % 3] = 0.5f;
            const glm::vec3 c = n * 0.5f;
            m.AddQuad(c - u - v, c + u - v, c + u + v, c - u + v);
        }
    return m;
}

Mesh Mesh::Cylinder(int segments) {
    // Bottom cap, side, top cap: 8 segments give 8 + 16 + 8 = 32 triangles.
    return Revolve({{0, -0.5f}, {0.5f, -0.5f}, {0.5f, 0.5f}, {0, 0.5f}}, segments);
}

Mesh Mesh::Cone(int segments) {
    return Revolve({{0, -0.5f}, {0.5f, -0.5f}, {0, 0.5f}}, segments);
}

Mesh Mesh::Sphere(int segments, int rings) {
    std::vector<ProfilePoint> profile;
    // At least two rings are needed: with one, both profile points would be poles and the mesh
    // would be empty.
    AppendArc(profile, 0, -glm::half_pi<float>(), glm::half_pi<float>(), std::max(rings, 2));
    return Revolve(profile, segments);
}

Mesh Mesh::Capsule(int segments, int rings) {
    std::vector<ProfilePoint> profile;
    rings = std::max(rings, 1);
    // The lower arc ends at radius 0.5, y -0.5 and the upper starts at radius 0.5, y 0.5; the
    // sweep joins them into the straight side.
    AppendArc(profile, -0.5f, -glm::half_pi<float>(), 0, rings);
    AppendArc(profile, 0.5f, 0, glm::half_pi<float>(), rings);
    return Revolve(profile, segments);
}

Mesh Mesh::Plane() {
    Mesh m;
    // Z x X is +Y, so this order of u and v makes the plane face up.
    const glm::vec3 u(0, 0, 0.5f), v(0.5f, 0, 0);
    m.AddQuad(-u - v, u - v, u + v, -u + v);
    return m;
}

Mesh Mesh::Ring(float innerRadius, float outerRadius, int segments) {
    Mesh m;
    segments = std::max(segments, 3);
    for (int s = 0; s < segments; ++s) {
        const float a0 = glm::two_pi<float>() * float(s) / float(segments);
        const float a1 = glm::two_pi<float>() * float(s + 1) / float(segments);
        // Going outward first and then along the angle faces the quad up, provided the outer
        // radius is the larger.
        m.AddQuad(OnCircle(innerRadius, 0, a0), OnCircle(outerRadius, 0, a0), OnCircle(outerRadius, 0, a1),
                  OnCircle(innerRadius, 0, a1));
    }
    return m;
}

Mesh Mesh::Make(MeshKind kind, int segments) {
    switch (kind) {
        case MeshKind::Box:
            return Box();
        case MeshKind::Cylinder:
            return Cylinder(segments);
        case MeshKind::Cone:
            return Cone(segments);
        case MeshKind::Sphere:
            // Detail follows the segment count: 12 segments give 6 rings here, and 3 per cap for a
            // capsule.
            return Sphere(segments, std::max(3, segments / 2));
        case MeshKind::Capsule:
            return Capsule(segments, std::max(2, segments / 4));
        case MeshKind::Plane:
            return Plane();
        case MeshKind::Named:
            break;
    }
    // Named has no generated shape, so it yields an empty mesh.
    return {};
}

glm::vec3 Mesh::BoundsMin() const {
    glm::vec3 r(std::numeric_limits<float>::max());
    for (const auto& v : vertices) r = glm::min(r, v.position);
    return vertices.empty() ? glm::vec3(0) : r;
}

glm::vec3 Mesh::BoundsMax() const {
    // lowest() rather than min(), which is the smallest positive float and would be wrong for
    // all-negative coordinates.
    glm::vec3 r(std::numeric_limits<float>::lowest());
    for (const auto& v : vertices) r = glm::max(r, v.position);
    return vertices.empty() ? glm::vec3(0) : r;
}

}  // namespace engine
