/*
 * Checks the geometry Mesh generates, the sharing of meshes in MeshLibrary, and how
 * InstanceBatcher turns a scene's MeshRenderers into batches of instances. The primitives go
 * through one parameterised test that compares counts, bounds and normals with a table. The
 * batching tests each get a new Runtime, fill its active scene through Make and read the result
 * through Collect, which clears the batcher first. The last ones add a view, so culling and the
 * choice of detail by size on screen come into play.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include <glm/geometric.hpp>
#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/runtime.h"
#include "engine/render/instance_batcher.h"
#include "engine/render/material.h"
#include "engine/render/mesh.h"
#include "engine/render/mesh_library.h"
#include "engine/render/mesh_renderer.h"

namespace {

using engine::Mesh;
using engine::MeshKind;

// One row of the table. The name becomes part of the test's name, so it must be unique and hold
// only letters and digits; min and max are the expected corners of the bounding box.
struct PrimitiveCase {
    std::string name;
    MeshKind kind;
    int segments;
    size_t triangles;
    glm::vec3 min, max;
};

// Each primitive's triangle count follows from its detail; its bounds are its unit size.
class PrimitiveTest : public ::testing::TestWithParam<PrimitiveCase> {};

TEST_P(PrimitiveTest, CountsBoundsAndOutwardUnitFaceNormals) {
    const PrimitiveCase& c = GetParam();
    const Mesh m = Mesh::Make(c.kind, c.segments);
    EXPECT_EQ(m.TriangleCount(), c.triangles);
    ASSERT_EQ(m.indices.size(), m.TriangleCount() * 3);
    // No vertex is shared between faces that meet at an angle, or the shading would smooth out.
    std::vector<glm::vec3> normalOf(m.vertices.size());
    // Checked before the loop over triangles, which uses these indices without testing them again.
    for (uint32_t i : m.indices) ASSERT_LT(i, m.vertices.size());
    for (int axis = 0; axis < 3; ++axis) {
        EXPECT_NEAR(m.BoundsMin()[axis], c.min[axis], 1e-5f) << "axis " << axis;
        EXPECT_NEAR(m.BoundsMax()[axis], c.max[axis], 1e-5f) << "axis " << axis;
    }
    // These solids are convex, so the centre of the bounds lies inside and a normal facing
    // outwards points away from it. That makes its dot product with centroid minus centre
    // positive.
    const glm::vec3 center = (m.BoundsMin() + m.BoundsMax()) * 0.5f;
    for (size_t t = 0; t < m.TriangleCount(); ++t) {
        const auto& a = m.vertices[m.indices[t * 3]];
        const auto& b = m.vertices[m.indices[t * 3 + 1]];
        const auto& v = m.vertices[m.indices[t * 3 + 2]];
        ASSERT_NEAR(glm::length(a.normal), 1.0f, 1e-5f) << "triangle " << t;
        // Flat: the three corners share the face normal.
        ASSERT_EQ(a.normal, b.normal);
        ASSERT_EQ(a.normal, v.normal);
        const glm::vec3 centroid = (a.position + b.position + v.position) / 3.0f;
        // A plane's centre lies in the plane itself, so the dot product would be 0 for a correct
        // normal too. Its direction has a test of its own below.
        if (c.kind != MeshKind::Plane) {
            ASSERT_GT(glm::dot(a.normal, centroid - center), 0.0f) << "triangle " << t << " faces inwards";
        }
    }
}

// The sums come to 12 triangles for the box (6 faces of 2), 32 for the cylinder, 16 for the cone
// (side and base), 48 for the sphere and 64 for the capsule. Box and Plane pass 0 segments because
// their shape does not depend on them.
INSTANTIATE_TEST_SUITE_P(
    Primitives, PrimitiveTest,
    ::testing::Values(
        PrimitiveCase{"Box", MeshKind::Box, 0, 12, {-0.5f, -0.5f, -0.5f}, {0.5f, 0.5f, 0.5f}},
        // 8 sides: a fan at each cap and two triangles per side quad.
        PrimitiveCase{"Cylinder", MeshKind::Cylinder, 8, 8 * 4, {-0.5f, -0.5f, -0.5f}, {0.5f, 0.5f, 0.5f}},
        PrimitiveCase{"Cone", MeshKind::Cone, 8, 8 * 2, {-0.5f, -0.5f, -0.5f}, {0.5f, 0.5f, 0.5f}},
        // 4 rings: two polar fans and two bands of quads.
        PrimitiveCase{
            "Sphere", MeshKind::Sphere, 8, 8 * 2 + 8 * 2 * 2, {-0.5f, -0.5f, -0.5f}, {0.5f, 0.5f, 0.5f}},
        // 2 rings per cap: fan + band each end, and the straight middle band.
        PrimitiveCase{
            "Capsule", MeshKind::Capsule, 8, 2 * (8 + 16) + 16, {-0.5f, -1.0f, -0.5f}, {0.5f, 1.0f, 0.5f}},
        PrimitiveCase{"Plane", MeshKind::Plane, 0, 2, {-0.5f, 0, -0.5f}, {0.5f, 0, 0.5f}}),
    [](const auto& param) { return param.param.name; });

TEST(MeshTest, PlaneAndRingFaceUp) {
    // The braced list keeps both meshes alive for the whole loop, so the references into it stay
    // valid.
    for (const Mesh& m : {Mesh::Plane(), Mesh::Ring(0.9f, 1.1f, 16)})
        for (const auto& v : m.vertices) EXPECT_NEAR(v.normal.y, 1.0f, 1e-6f);
}

TEST(MeshTest, RingSpansItsTwoRadii) {
    const Mesh ring = Mesh::Ring(2.0f, 2.5f, 24);
    // Each of the 24 segments is a quad of two triangles.
    EXPECT_EQ(ring.TriangleCount(), 48u);
    // Starting values that the first vertex replaces. As y is 0 throughout, the length of a
    // position is its distance from the axis, so the extremes are the two radii.
    float inner = 1e9f, outer = 0;
    for (const auto& v : ring.vertices) {
        EXPECT_FLOAT_EQ(v.position.y, 0.0f);
        inner = std::min(inner, glm::length(v.position));
        outer = std::max(outer, glm::length(v.position));
    }
    EXPECT_NEAR(inner, 2.0f, 1e-5f);
    EXPECT_NEAR(outer, 2.5f, 1e-5f);
}

TEST(MeshLibraryTest, SharesOneMeshPerKindAndDetail) {
    // The library is shared by all tests in the process, so a mesh added here stays; its name is
    // chosen not to clash with others.
    auto& lib = engine::MeshLibrary::Instance();
    // These compare addresses: equal means the same mesh object, not just equal geometry.
    EXPECT_EQ(lib.Get(MeshKind::Sphere, 10), lib.Get(MeshKind::Sphere, 10));
    EXPECT_NE(lib.Get(MeshKind::Sphere, 10), lib.Get(MeshKind::Sphere, 6));
    EXPECT_EQ(lib.Get(MeshKind::Box, 3), lib.Get(MeshKind::Box, 12)) << "a box has no detail to differ in";
    EXPECT_EQ(lib.Find("no such model"), nullptr);
    const Mesh& added = lib.Add("render_test_wedge", Mesh::Cone(3));
    EXPECT_EQ(lib.Find("render_test_wedge"), &added);
}

class BatchTest : public ::testing::Test {
protected:
    // Adds one renderer on an object of its own. The material is referenced, not owned, and may be
    // null.
    engine::MeshRenderer* Make(const std::string& name, MeshKind kind, engine::Material* material) {
        auto* r = rt.ActiveScene().CreateObject(name, nullptr)->AddComponent<engine::MeshRenderer>();
        r->Kind = kind;
        r->SharedMaterial = material;
        return r;
    }
    std::vector<const engine::InstanceBatch*> Collect() {
        // Cleared before each collection, as a test may collect more than once and expects only
        // the current state.
        batcher.Clear();
        batcher.Collect(rt.ActiveScene());
        return batcher.Batches();
    }
    engine::Runtime rt;
    engine::InstanceBatcher batcher;
    engine::Material bark, leaves;
};

TEST_F(BatchTest, SharedMeshAndMaterialMakeOneBatchWhateverTheColour) {
    Make("a", MeshKind::Box, &bark);
    Make("b", MeshKind::Box, &bark)->SetColor({1, 0, 0, 1});
    const auto batches = Collect();
    ASSERT_EQ(batches.size(), 1u);
    ASSERT_EQ(batches[0]->instances.size(), 2u);
    // The first renderer has no colour of its own and shows the material's; the second keeps its
    // red. Colour is stored per instance, so it does not split the batch.
    EXPECT_EQ(batches[0]->instances[0].color, bark.Color);
    EXPECT_EQ(batches[0]->instances[1].color, glm::vec4(1, 0, 0, 1));
}

TEST_F(BatchTest, MeshOrMaterialSplitsAndHiddenRenderersDrop) {
    Make("box bark", MeshKind::Box, &bark);
    Make("box leaves", MeshKind::Box, &leaves);
    Make("cone bark", MeshKind::Cone, &bark);
    Make("plain box", MeshKind::Box, nullptr);
    Make("disabled", MeshKind::Box, &bark)->SetEnabled(false);
    Make("inactive", MeshKind::Box, &bark)->gameObject().SetActive(false);
    const auto batches = Collect();
    ASSERT_EQ(batches.size(), 4u);
    // The disabled and the inactive box share mesh and material with "box bark". Had they been
    // kept, that batch would hold more than one instance, so a count of 1 shows that they were
    // dropped.
    for (const auto* b : batches) EXPECT_EQ(b->instances.size(), 1u);
    // Batches come in the order their first renderer was created, so the fourth is the box without
    // a material, drawn with the default one.
    EXPECT_EQ(batches[3]->material, &engine::Material::Default());
}

TEST_F(BatchTest, ModelMatrixCarriesTheSize) {
    auto* r = Make("slab", MeshKind::Box, &bark);
    r->Size = {4, 0.5f, 2};
    r->transform().SetPosition({1, 2, 3});
    const auto batches = Collect();
    ASSERT_EQ(batches.size(), 1u);
    const glm::mat4& m = batches[0]->instances[0].model;
    // The size is applied before the move: x is 0.5 * 4 + 1 = 3, y is 0.5 * 0.5 + 2 = 2.25 and z
    // is 0.5 * 2 + 3 = 4. The other way round, x would be (0.5 + 1) * 4 = 6.
    const glm::vec4 corner = m * glm::vec4(0.5f, 0.5f, 0.5f, 1);
    EXPECT_NEAR(corner.x, 3.0f, 1e-5f);
    EXPECT_NEAR(corner.y, 2.25f, 1e-5f);
    EXPECT_NEAR(corner.z, 4.0f, 1e-5f);
}

TEST_F(BatchTest, ColourOverrideFallsBackToTheMaterial) {
    bark.Color = {0.4f, 0.25f, 0.1f, 1};
    auto* r = Make("trunk", MeshKind::Cylinder, &bark);
    EXPECT_EQ(r->Color(), bark.Color);
    r->SetColor({0, 1, 0, 1});
    EXPECT_TRUE(r->HasColorOverride());
    EXPECT_EQ(r->Color(), glm::vec4(0, 1, 0, 1));
    // Clearing returns to the material's colour, so the override is a separate state and not a
    // change to the shared material.
    r->ClearColor();
    EXPECT_EQ(r->Color(), bark.Color);
}

TEST_F(BatchTest, StoragePersistsButEmptyBatchesAreNotDrawn) {
    auto* r = Make("a", MeshKind::Box, &bark);
    ASSERT_EQ(Collect().size(), 1u);
    // Nothing is left for the batch used a moment ago, so it must be missing from the list even if
    // the batcher keeps its storage.
    r->SetEnabled(false);
    EXPECT_TRUE(Collect().empty());
    EXPECT_EQ(batcher.InstanceCount(), 0u);
}

TEST_F(BatchTest, AViewDropsWhatItCannotSeeAndThinsRoundMeshesFarAway) {
    // Looking down -Z from z = 10 at a 960-pixel-high portrait view.
    const glm::mat4 projection = glm::perspective(glm::radians(60.0f), 540.0f / 960.0f, 0.3f, 200.0f);
    engine::CullView view;
    view.viewProjection = projection * glm::lookAt(glm::vec3(0, 0, 10), glm::vec3(0), glm::vec3(0, 1, 0));
    // Turns size over distance into pixels: 1.732 for 60 degrees times half the height is about
    // 831. The near sphere is 4 * 831 / 10, about 333 pixels wide; the far one is 0.5 * 831 / 160,
    // under 3.
    view.focalPixels = projection[1][1] * 480.0f;
    auto* near = Make("near", MeshKind::Sphere, &bark);
    near->Size = glm::vec3(4.0f);
    auto* far = Make("far", MeshKind::Sphere, &bark);
    // 160 units from the camera, still inside the far plane at 200, so it is thinned and not
    // culled.
    far->transform().SetPosition({0, 0, -150});
    far->Size = glm::vec3(0.5f);
    Make("behind", MeshKind::Sphere, &bark)->transform().SetPosition({0, 0, 30});
    // At distance 10 the view reaches only about 3.2 units to each side, so x = 60 is far outside.
    Make("aside", MeshKind::Box, &bark)->transform().SetPosition({60, 0, 0});
    batcher.Clear();
    batcher.Collect(rt.ActiveScene(), &view);
    const auto batches = batcher.Batches();
    ASSERT_EQ(batches.size(), 2u) << "the near and the far sphere, each at its own detail";
    auto& lib = engine::MeshLibrary::Instance();
    // Detail is part of the mesh, so the two spheres cannot share a batch although kind and
    // material agree.
    EXPECT_EQ(batches[0]->mesh, lib.Get(MeshKind::Sphere, near->Segments));
    EXPECT_EQ(batches[1]->mesh, lib.Get(MeshKind::Sphere, engine::InstanceBatcher::kMinLodSegments));
    EXPECT_EQ(batcher.InstanceCount(), 2u);
}

TEST(Lod, SegmentsFollowTheWidthOnScreenWithinTheirBounds) {
    using engine::InstanceBatcher;
    // Takes the segments asked for and the width in pixels. The first is an upper limit that also
    // beats the minimum, as the last case shows: 4 asked for stays 4 even at 3 pixels.
    EXPECT_EQ(InstanceBatcher::LodSegments(10, 400.0f), 10) << "never more than asked for";
    EXPECT_EQ(InstanceBatcher::LodSegments(10, 32.0f), 8);
    EXPECT_EQ(InstanceBatcher::LodSegments(10, 3.0f), InstanceBatcher::kMinLodSegments);
    EXPECT_EQ(InstanceBatcher::LodSegments(4, 3.0f), 4) << "a deliberately coarse shape stays as it is";
}

}  // namespace
