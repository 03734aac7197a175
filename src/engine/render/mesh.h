#pragma once

#include <cstdint>
#include <utility>
#include <vector>

#include <glm/vec3.hpp>

#include "engine/core/field_codecs.h"

namespace engine {

enum class MeshKind { Box, Cylinder, Cone, Sphere, Capsule, Plane, Named };

template <>
struct EnumNames<MeshKind> {
    static constexpr std::pair<const char*, MeshKind> names[] = {
        {"Box", MeshKind::Box},       {"Cylinder", MeshKind::Cylinder}, {"Cone", MeshKind::Cone},
        {"Sphere", MeshKind::Sphere}, {"Capsule", MeshKind::Capsule},   {"Plane", MeshKind::Plane},
        {"Named", MeshKind::Named},
    };
    static constexpr size_t count = std::size(names);
};

struct MeshVertex {
    glm::vec3 position;
    glm::vec3 normal;
};

// Triangle geometry with one normal per face (every face owns its corners; no vertex is shared
// across an edge), so shading reads as faceted low-poly. Unit-sized about the origin: box 1x1x1, sphere
// diameter 1, cylinder and cone diameter 1 and height 1, capsule diameter 1 and height 2, plane 1x1 facing
// +Y.
class Mesh {
public:
    std::vector<MeshVertex> vertices;
    std::vector<uint32_t> indices;

    static Mesh Box();
    static Mesh Cylinder(int segments);
    static Mesh Cone(int segments);
    static Mesh Sphere(int segments, int rings);
    static Mesh Capsule(int segments, int rings);
    static Mesh Plane();
    // A flat ring in the XZ plane facing +Y between two radii.
    static Mesh Ring(float innerRadius, float outerRadius, int segments);
    static Mesh Make(MeshKind kind, int segments);

    size_t TriangleCount() const { return indices.size() / 3; }
    glm::vec3 BoundsMin() const;
    glm::vec3 BoundsMax() const;

    // Appends a face with its normal, corners counter-clockwise seen from outside; a quad must be
    // planar.
    void AddTriangle(glm::vec3 a, glm::vec3 b, glm::vec3 c);
    void AddQuad(glm::vec3 a, glm::vec3 b, glm::vec3 c, glm::vec3 d);
};

}  // namespace engine
