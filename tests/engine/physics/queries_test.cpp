/*
 * Checks the static Physics queries, overlaps, raycasts and 2D point lookups, together with layer
 * names, masks and collider bounds. The fixture owns a Runtime with a Physics system; its helpers
 * place named objects, and results are mostly compared by those names. Queries run straight after
 * the scene is built or changed, with no step in between, so a stale shape or position would show
 * up as a wrong hit. Distances and normals follow from the box faces and radii chosen in each
 * test. Two tests build their own Runtime, because they need a time when no Physics system exists.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include <glm/gtc/quaternion.hpp>

#include "engine/core/runtime.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/box_collider_2d.h"
#include "engine/physics/capsule_collider.h"
#include "engine/physics/circle_collider_2d.h"
#include "engine/physics/physics.h"
#include "engine/physics/sphere_collider.h"

namespace {

using engine::Collider;
using engine::GameObject;
using engine::Physics;
using engine::Ray;
using engine::RaycastHit;
using glm::vec2;
using glm::vec3;

constexpr uint32_t kAll = Physics::kAllLayers;
// A mask holds one bit per layer number, so layer 8 is the value 256 and the default layer 0 is
// the value 1.
constexpr uint32_t kLayer8 = 1u << 8;

class QueryTest : public ::testing::Test {
protected:
    GameObject* Object(const std::string& name, vec3 position, int layer = 0) {
        GameObject* g = rt.ActiveScene().CreateObject(name);
        g->transform().SetPosition(position);
        g->SetLayer(layer);
        return g;
    }
    // Layer and trigger flag default to a solid box on layer 0, so a test spells them out just
    // where filtering matters.
    engine::BoxCollider* Box(const std::string& name, vec3 position, vec3 size, int layer = 0,
                             bool trigger = false) {
        auto* box = Object(name, position, layer)->AddComponent<engine::BoxCollider>();
        box->Size = size;
        box->IsTrigger = trigger;
        return box;
    }
    engine::SphereCollider* Sphere(const std::string& name, vec3 position, float radius, int layer = 0) {
        auto* sphere = Object(name, position, layer)->AddComponent<engine::SphereCollider>();
        sphere->Radius = radius;
        return sphere;
    }
    // Keeps the order of the input, so comparing with an expected list checks the order of the
    // results too. Inside the fixtures this function hides the file-level alias Names.
    static std::vector<std::string> Names(const std::vector<Collider*>& colliders) {
        std::vector<std::string> out;
        for (const Collider* c : colliders) out.push_back(c->gameObject().Name());
        return out;
    }
    // A miss becomes nullopt, so a test cannot mistake an unfilled hit for a result. Triggers
    // count by default.
    static std::optional<RaycastHit> Cast(const Ray& ray, float maxDistance, uint32_t mask,
                                          bool triggers = true) {
        RaycastHit hit;
        if (!Physics::Raycast(ray, maxDistance, mask, &hit, triggers)) return std::nullopt;
        return hit;
    }

    // Has to come before physics, whose initialiser uses it.
    engine::Runtime rt;
    Physics& physics = rt.AddSystem<Physics>();
};

using Names = std::vector<std::string>;

// One filter setting and the names it should let through, applied to the same five colliders.
struct OverlapCase {
    const char* name;
    uint32_t mask;
    bool triggers;
    Names expected;
};

class OverlapTest : public QueryTest, public ::testing::WithParamInterface<OverlapCase> {};

TEST_P(OverlapTest, SphereFindsTouchingCollidersOnTheMaskedLayers) {
    Box("Crate", {0, 0, 0}, {1, 1, 1});
    Sphere("Enemy", {1.4f, 0, 0}, 0.5f, 8);         // reaches 0.9, inside the probe
    Box("Zone", {0, 0, 1.5f}, {1, 1, 1}, 8, true);  // trigger, face at 1.0
    Sphere("Far", {5, 0, 0}, 0.5f);                 // out of reach
    // The centre is 1.626 from the origin, which puts the surface at 1.226 against a probe radius
    // of 1.2. Its bounds start at 0.75 on x and y, so a check on bounds alone would report it.
    Sphere("Corner", {1.15f, 1.15f, 0}, 0.4f);      // box overlap, 0.03 short of the probe
    // If this null entry survived the call, Names would dereference it.
    std::vector<Collider*> found{nullptr};          // stale contents are replaced
    const int n = Physics::OverlapSphere({0, 0, 0}, 1.2f, GetParam().mask, found, GetParam().triggers);
    EXPECT_EQ(Names(found), GetParam().expected);
    EXPECT_EQ(n, int(found.size()));
}

// Crate is on layer 0, Enemy and Zone on layer 8, and Zone is the one trigger in reach. Mask and
// trigger filter must combine: layer 8 without triggers leaves Enemy alone.
INSTANTIATE_TEST_SUITE_P(Masks, OverlapTest,
                         ::testing::Values(OverlapCase{"AllLayers", kAll, true, {"Crate", "Enemy", "Zone"}},
                                           OverlapCase{"NoTriggers", kAll, false, {"Crate", "Enemy"}},
                                           OverlapCase{"Layer8", kLayer8, true, {"Enemy", "Zone"}},
                                           OverlapCase{"Layer8NoTriggers", kLayer8, false, {"Enemy"}},
                                           OverlapCase{"DefaultOnly", 1u, true, {"Crate"}},
                                           OverlapCase{"Nothing", 0u, true, {}}),
                         [](const auto& param) { return std::string(param.param.name); });

TEST_F(QueryTest, OverlapFindsAColliderEnclosingTheProbe) {
    Box("Hall", {0, 0, 0}, {20, 20, 20});
    std::vector<Collider*> found;
    // The probe touches no face of the hall, so the box has to count as solid. A ray that starts
    // inside a box behaves differently, as a later test shows.
    EXPECT_EQ(Physics::OverlapSphere({1, 2, 3}, 0.1f, kAll, found), 1);
}

// For a miss, hitName is null and the distance is not looked at.
struct RayCase {
    const char* name;
    float maxDistance;
    uint32_t mask;
    bool triggers;
    const char* hitName;  // null: no hit
    float distance;
};

class RayTest : public QueryTest, public ::testing::WithParamInterface<RayCase> {};

TEST_P(RayTest, NearestMatchingHitWithinReach) {
    Box("Mist", {0, 0, 2}, {1, 1, 1}, 0, true);  // near face at z = 1.5
    Box("Wall", {0, 0, 5}, {2, 2, 1});           // near face at z = 4.5
    Box("Door", {0, 0, 10}, {2, 2, 1}, 8);       // near face at z = 9.5
    const RayCase& c = GetParam();
    // Starting at the origin along +z makes the distance equal the z of the hit point, so one
    // expected number serves both checks below.
    const auto hit = Cast(Ray({0, 0, 0}, {0, 0, 1}), c.maxDistance, c.mask, c.triggers);
    if (!c.hitName) {
        EXPECT_FALSE(hit);
        return;
    }
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->collider->gameObject().Name(), c.hitName);
    EXPECT_NEAR(hit->distance, c.distance, 1e-3f);
    EXPECT_NEAR(hit->point.z, c.distance, 1e-3f);
    // The normal points back towards the ray's origin, out of the face that was hit.
    EXPECT_NEAR(hit->normal.z, -1.0f, 1e-3f);
}

// The short reaches stop 0.1 before a face: 4.4 against the wall at 4.5, and 1.4 against the mist
// at 1.5. The layer 8 case must pass through two nearer boxes on layer 0 to reach the door.
INSTANTIATE_TEST_SUITE_P(Cases, RayTest,
                         ::testing::Values(RayCase{"TriggerFirst", 100, kAll, true, "Mist", 1.5f},
                                           RayCase{"SkipTriggers", 100, kAll, false, "Wall", 4.5f},
                                           RayCase{"MaskedToLayer8", 100, kLayer8, true, "Door", 9.5f},
                                           RayCase{"ShortOfTheWall", 4.4f, kAll, false, nullptr, 0},
                                           RayCase{"ShortOfTheMist", 1.4f, kAll, true, nullptr, 0},
                                           RayCase{"NoLayers", 100, 0u, true, nullptr, 0}),
                         [](const auto& param) { return std::string(param.param.name); });

TEST_F(QueryTest, RaycastAllListsEveryColliderNearestFirst) {
    // Made far to near, so the order cannot come from creation.
    Box("Door", {0, 0, 10}, {2, 2, 1}, 8);
    Sphere("Ball", {0, 0, 7}, 1.0f);
    Box("Wall", {0, 0, 5}, {2, 2, 1});
    // The direction has length 2, yet the expected distances are in world units. The wall's face
    // at z = 4.5 must give 4.5, not 2.25.
    const auto hits = Physics::RaycastAll(Ray({0, 0, 0}, {0, 0, 2}), 100, kAll);
    ASSERT_EQ(hits.size(), 3u);
    EXPECT_EQ(hits[0].collider->gameObject().Name(), "Wall");
    EXPECT_NEAR(hits[0].distance, 4.5f, 1e-3f);
    EXPECT_EQ(hits[1].collider->gameObject().Name(), "Ball");
    EXPECT_NEAR(hits[1].distance, 6.0f, 1e-3f);
    EXPECT_EQ(hits[2].collider->gameObject().Name(), "Door");
    // Of the three, only the door is on layer 8, so the mask must apply to the full list as well
    // as to the nearest hit.
    EXPECT_EQ(Physics::RaycastAll(Ray({0, 0, 0}, {0, 0, 1}), 100, kLayer8).size(), 1u);
}

TEST_F(QueryTest, SphereHitReportsTheSurfaceNormal) {
    Sphere("Ball", {0, 0, 0}, 2.0f);
    const auto hit = Cast(Ray({-10, 1, 0}, {1, 0, 0}), 100, kAll);
    ASSERT_TRUE(hit);
    // With radius 2 and y = 1, x is -1.732, so the ray travels 8.268. The normal is the hit point
    // divided by the radius: (-0.866, 0.5).
    const float x = -std::sqrt(3.0f);  // where y = 1 meets the sphere
    EXPECT_NEAR(hit->point.x, x, 1e-3f);
    EXPECT_NEAR(hit->distance, 10 + x, 1e-3f);
    EXPECT_NEAR(hit->normal.x, x / 2, 1e-3f);
    EXPECT_NEAR(hit->normal.y, 0.5f, 1e-3f);
}

TEST_F(QueryTest, RayStartingInsideAShapeMissesIt) {
    Box("Room", {0, 0, 0}, {4, 4, 4});
    Box("Beyond", {0, 0, 5}, {1, 1, 1});
    // The ray leaves the room through its far wall at z = 2, and that exit must not be reported
    // either.
    const auto hit = Cast(Ray({0, 0, 0}, {0, 0, 1}), 100, kAll);
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->collider->gameObject().Name(), "Beyond");
}

TEST_F(QueryTest, QueriesSeeChangesWithoutAStep) {
    auto* wall = Box("Wall", {0, 0, 5}, {2, 2, 1});
    const Ray ray({0, 0, 0}, {0, 0, 1});
    ASSERT_TRUE(Cast(ray, 100, kAll));
    // From here on, each change is followed by a query without a step, so the query itself has to
    // pick up the pending change.
    wall->transform().SetPosition({10, 0, 5});
    EXPECT_FALSE(Cast(ray, 100, kAll)) << "a teleport is seen at once";
    wall->transform().SetPosition({0, 0, 5});
    // A depth of 3 around z = 5 moves the near face from 4.5 to 3.5.
    wall->Size = {2, 2, 3};
    ASSERT_TRUE(Cast(ray, 100, kAll));
    EXPECT_NEAR(Cast(ray, 100, kAll)->distance, 3.5f, 1e-3f) << "a resize is seen at once";
    // The box stays on layer 8 for the rest of the test, which is why the later casts go back to
    // kAll.
    wall->gameObject().SetLayer(8);
    EXPECT_FALSE(Cast(ray, 100, 1u)) << "a layer change is seen at once";
    wall->SetEnabled(false);
    EXPECT_FALSE(Cast(ray, 100, kAll));
    wall->SetEnabled(true);
    // Here the collider's own flag stays on and the object is switched off, a separate way of
    // leaving the world.
    wall->gameObject().SetActive(false);
    EXPECT_FALSE(Cast(ray, 100, kAll));
    wall->gameObject().SetActive(true);
    EXPECT_TRUE(Cast(ray, 100, kAll));
}

// A collider scaled step by step (a tower popping back from nothing), or scaled while switched off
// and switched on again, is exactly the one built at its final size: bounds and hits alike.
TEST_F(QueryTest, AScaledColliderIsExactlyOneBuiltAtItsSize) {
    for (const bool offWhileScaled : {false, true}) {
        SCOPED_TRACE(offWhileScaled ? "scaled while switched off" : "scaled in the world");
        // Clears the colliders of the previous pass, which sit at the same places and would add
        // extra hits.
        rt.ResetScene();
        Collider* grown[] = {Box("Box", {0, 0, 5}, {2, 1, 3}), Sphere("Ball", {10, 0, 5}, 0.75f)};
        for (Collider* c : grown) {
            c->transform().SetLocalScale(vec3(0.0f));
            c->bounds();  // built at nothing
            if (offWhileScaled) c->SetEnabled(false);
            // Scaling up through several sizes would expose a shape derived from the previous one,
            // since rounding or the start at zero would carry into the final size.
            for (const float s : {0.25f, 0.5f, 1.0f, 1.5f}) {
                c->transform().SetLocalScale(vec3(s));
                // Asking for the bounds at each size stops the scale changes from being taken as
                // one single jump to 1.5.
                c->bounds();
            }
            if (offWhileScaled) c->SetEnabled(true);
        }
        Collider* fresh[] = {Box("FreshBox", {0, 20, 5}, {2, 1, 3}), Sphere("FreshBall", {10, 20, 5}, 0.75f)};
        // The reference goes to its final scale in one go and sits 20 higher, with the same x and
        // z, so both rays cover equal distances.
        for (Collider* c : fresh) c->transform().SetLocalScale(vec3(1.5f));
        for (int i = 0; i < 2; ++i) {
            // Compared exactly, with no tolerance. For the box the extents are its half sizes
            // times 1.5: 1.5, 0.75 and 2.25.
            EXPECT_EQ(grown[i]->bounds().extents, fresh[i]->bounds().extents);
            const vec3 from = grown[i]->transform().Position() - vec3(0, 0, 5);
            const auto near = Cast(Ray(from, {0, 0, 1}), 100, kAll);
            const auto far = Cast(Ray(from + vec3(0, 20, 0), {0, 0, 1}), 100, kAll);
            ASSERT_TRUE(near && far);
            EXPECT_EQ(near->distance, far->distance);
            // Just inside the grown shape's side, far outside what it was built at.
            std::vector<Collider*> found;
            // For the ball this is 1.075 from the centre, inside its grown radius of 1.125 but
            // outside the unscaled 0.75.
            const vec3 side =
                grown[i]->transform().Position() + vec3(grown[i]->bounds().extents.x - 0.05f, 0, 0);
            EXPECT_EQ(Physics::OverlapSphere(side, 0.01f, kAll, found), 1);
        }
    }
}

TEST(PhysicsJoining, CollidersMadeBeforeThePhysicsSystemJoinIt) {
    // Made by hand because the QueryTest fixture would already have added the Physics system
    // before the collider.
    engine::Runtime rt;
    GameObject* g = rt.ActiveScene().CreateObject("Early");
    auto* box = g->AddComponent<engine::BoxCollider>();
    EXPECT_FALSE(box->IsInWorld());
    rt.AddSystem<Physics>();
    EXPECT_TRUE(box->IsInWorld());
    EXPECT_TRUE(Physics::Raycast(Ray({0, 0, -5}, {0, 0, 1}), 100, kAll));
}

TEST_F(QueryTest, BoundsAndClosestPointFollowShapeAndTransform) {
    auto* box = Box("Crate", {1, 0, 0}, {2, 4, 6});
    // A quarter turn about y swaps the x and z half sizes, so (1, 2, 3) becomes the (3, 2, 1)
    // checked below.
    box->transform().SetEulerAngles({0, 90, 0});
    const engine::Bounds b = box->bounds();
    EXPECT_NEAR(b.center.x, 1, 1e-4f);
    EXPECT_NEAR(b.extents.x, 3, 1e-4f);
    EXPECT_NEAR(b.extents.y, 2, 1e-4f);
    EXPECT_NEAR(b.extents.z, 1, 1e-4f);

    auto* rod = Object("Rod", {0, 5, 0})->AddComponent<engine::CapsuleCollider>();
    rod->Direction = 0;
    rod->Height = 4;
    rod->Radius = 0.5f;
    // The rod lies along x, whose scale is 1, so its height of 4 stays and gives an extent of 2.
    // Across it the scales are 2 and 1; the larger makes the radius 0.5 × 2 = 1.
    rod->transform().SetLocalScale({1, 2, 1});  // the radius takes the larger cross scale
    EXPECT_NEAR(rod->bounds().extents.x, 2, 1e-4f);
    EXPECT_NEAR(rod->bounds().extents.y, 1, 1e-4f);

    const vec3 outside = box->ClosestPoint({1, 0.5f, 8});
    EXPECT_NEAR(outside.x, 1, 1e-3f);
    EXPECT_NEAR(outside.y, 0.5f, 1e-3f);
    EXPECT_NEAR(outside.z, 1, 1e-3f);  // the turned box is 2 deep along z
    // A point already inside comes back unchanged instead of being moved to the nearest face.
    const vec3 inside = box->ClosestPoint({1.5f, 1, 0.5f});
    EXPECT_EQ(inside, vec3(1.5f, 1, 0.5f));

    box->SetEnabled(false);
    // A disabled collider reports empty extents, so callers cannot rely on its last known size.
    EXPECT_EQ(box->bounds().extents, vec3(0));
}

// ---- Layers ----

TEST_F(QueryTest, LayerNamesAndMasks) {
    EXPECT_EQ(Physics::NameToLayer("Default"), 0);
    EXPECT_EQ(Physics::NameToLayer("Ignore Raycast"), 2);
    EXPECT_EQ(Physics::NameToLayer("UI"), 5);
    EXPECT_EQ(Physics::NameToLayer("Player"), -1);
    EXPECT_EQ(Physics::NameToLayer(""), -1) << "unnamed layers are not found by an empty name";
    // Ten entries with just 8 and 9 filled in; the empty ones must leave the built-in names below
    // them alone.
    std::vector<std::string> names(10);
    names[8] = "Damagable";
    names[9] = "EnemyUnit";
    Physics::SetLayerNames(names);
    Physics::SetLayerName(31, "Player");
    EXPECT_EQ(Physics::NameToLayer("EnemyUnit"), 9);
    EXPECT_EQ(Physics::LayerToName(0), "Default") << "built-in names stay when the list leaves them empty";
    EXPECT_EQ(Physics::LayerToName(31), "Player");
    // A layer number past 31 has no bit in the mask and gives an empty name.
    EXPECT_EQ(Physics::LayerToName(40), "");
    // The unknown name adds no bit. Its lookup result of -1 must not be used as a shift, so the
    // mask is 256 + 512 = 768.
    EXPECT_EQ(Physics::GetMask({"Damagable", "EnemyUnit", "Nope"}), (1u << 8) | (1u << 9));
    EXPECT_EQ(Physics::GetMask({"Player"}), 1u << 31);
    EXPECT_EQ(Physics::kDefaultRaycastLayers & (1u << 2), 0u);
}

TEST(PhysicsLayersWithoutSystem, BuiltInNamesStillResolve) {
    engine::Runtime rt;
    // Confirms the precondition: no system is active here, so the names below must resolve without
    // one.
    EXPECT_EQ(Physics::Find(), nullptr);
    EXPECT_EQ(Physics::NameToLayer("Water"), 4);
    EXPECT_EQ(Physics::GetMask({"Default", "UI"}), (1u << 0) | (1u << 5));
}

// ---- 2D ----

struct PointCase {
    const char* name;
    vec2 point;
    const char* found;  // null: nothing there
};

class Point2DTest : public QueryTest, public ::testing::WithParamInterface<PointCase> {
protected:
    // Runs after the fixture's members are constructed, so the Physics system is already present
    // when these colliders are made.
    void SetUp() override {
        // A 2 x 1 card turned 90 degrees and doubled by its parent: 2 wide, 4 tall around (10, 0).
        GameObject* holder = Object("Holder", {0, 0, 0});
        holder->transform().SetLocalScale({2, 2, 1});
        GameObject* card = rt.ActiveScene().CreateObject("Card", &holder->transform());
        card->transform().SetLocalPosition({5, 0, 0});
        card->transform().SetEulerAngles({0, 0, 90});
        card->AddComponent<engine::BoxCollider2D>()->Size = {2, 1};
        // A coin of radius 1 at (0, 5), offset from its object, scaled 1.5 on one axis only.
        GameObject* coin = Object("Coin", {0, 4, 0});
        coin->transform().SetLocalScale({1, 1.5f, 1});
        auto* circle = coin->AddComponent<engine::CircleCollider2D>();
        // The larger axis scale applies to the radius, so 1/1.5 × 1.5 = 1. The offset grows by the
        // same 1.5 along y, putting the centre at 4 + 1 = 5.
        circle->Radius = 1.0f / 1.5f;
        circle->Offset = {0, 1.0f / 1.5f};
        // Two overlapping buttons; the one nearer the camera (lower z) is on top.
        Object("Back", {-5, 0, 1})->AddComponent<engine::BoxCollider2D>()->Size = {2, 2};
        Object("Front", {-5, 0, -1})->AddComponent<engine::BoxCollider2D>()->Size = {2, 2};
    }
};

TEST_P(Point2DTest, PointFindsTheShapeUnderIt) {
    engine::Collider2D* c = Physics::OverlapPoint2D(GetParam().point, kAll);
    if (!GetParam().found) {
        EXPECT_EQ(c, nullptr);
        return;
    }
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(c->gameObject().Name(), GetParam().found);
}

// CardNotWide lies 1.2 from the centre, outside the turned half width of 1 but inside the 2 it
// would have unturned. CoinSide at 0.95 fails if the unscaled x axis shrinks the radius to 0.67,
// and CoinStaysRound lies just above the coin's top at y = 6.
INSTANTIATE_TEST_SUITE_P(
    Points, Point2DTest,
    ::testing::Values(PointCase{"CardCentre", {10, 0}, "Card"}, PointCase{"CardTall", {10, 1.9f}, "Card"},
                      PointCase{"CardNotWide", {11.2f, 0}, nullptr},
                      PointCase{"CardCorner", {10.99f, 1.99f}, "Card"},
                      PointCase{"CoinRim", {0, 5.99f}, "Coin"}, PointCase{"CoinSide", {0.95f, 5}, "Coin"},
                      PointCase{"CoinStaysRound", {0, 6.2f}, nullptr}, PointCase{"OnTop", {-5, 0}, "Front"},
                      PointCase{"Nowhere", {3, 3}, nullptr}),
    [](const auto& param) { return std::string(param.param.name); });

TEST_F(Point2DTest, AllFindsStackedShapesInDepthOrderAndHonoursMasks) {
    GameObject* back = rt.ActiveScene().Find("Back");
    auto all = Physics::OverlapPoint2DAll({-5, 0}, kAll);
    ASSERT_EQ(all.size(), 2u);
    EXPECT_EQ(all[0]->gameObject().Name(), "Front");
    EXPECT_EQ(all[1], back->GetComponent<engine::Collider2D>());
    // With Front off the masked layer, the same point must fall through to Back instead of finding
    // nothing.
    rt.ActiveScene().Find("Front")->SetLayer(8);
    EXPECT_EQ(Physics::OverlapPoint2D({-5, 0}, 1u), back->GetComponent<engine::Collider2D>());
    // Front still covers the point but is on layer 8, so disabling Back leaves nothing for mask 1.
    back->GetComponent<engine::Collider2D>()->SetEnabled(false);
    EXPECT_EQ(Physics::OverlapPoint2D({-5, 0}, 1u), nullptr);
}

}  // namespace
