/*
 * Watches ResourceMgr fill spawn points with resources and regrow them after they are felled.
 * AddPoints lays points out in a row, the manager registers them and spawns on its own timers, and
 * Standing collects the living results from the scene. Because spawning is driven by time, the
 * tests step the clock past known waits: a moment for registration, then five to six seconds for a
 * regrowth. Where the choice of point is random, the tests repeat over fixed seeds and check a
 * rule that must hold for each.
 */
#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/random.h"
#include "game/economy/damagable.h"
#include "game/economy/economy_fixture.h"
#include "game/economy/resource_mgr.h"
#include "game/economy/resource_spawn_point.h"

namespace {

using economy_test::EconomyFixture;

class ResourceSpawningTest : public EconomyFixture {
protected:
    ResourceMgr& Mgr() { return *ResourceMgr::Instance(); }

    std::vector<ResourceSpawnPoint*> AddPoints(int n) {
        std::vector<ResourceSpawnPoint*> points;
        for (int i = 0; i < n; ++i) {
            engine::GameObject* g = run->ActiveScene().CreateObject("Point " + std::to_string(i));
            // Even spacing of 4 along one axis makes a point's index stand for its place, so
            // nearness can be checked by subtracting indices.
            g->transform().SetPosition({float(i) * 4.0f, 0.0f, 60.0f});
            points.push_back(g->AddComponent<ResourceSpawnPoint>());
        }
        return points;
    }

    std::vector<Damagable*> Standing() {
        std::vector<Damagable*> out;
        // An object on its way out, or one without health, may still be found in the scene;
        // neither counts as standing.
        for (Damagable* d : run->ActiveScene().FindObjectsOfType<Damagable>())
            if (!d->gameObject().IsDestroying() && d->Health >= 1) out.push_back(d);
        return out;
    }

    // Both sides have to agree: the resource's slot must refer to the point, and the two must be
    // in exactly the same position.
    static bool StandsOn(const Damagable& d, const ResourceSpawnPoint& p) {
        return d.OccupiedSlot.Get() == &p && d.transform().Position() == p.transform().Position();
    }
};

// Covers fewer points than are filled at once, just as many, and more. With five points, three
// resources stand after 0.2 seconds and the other two follow in the next 5.1. Ten further seconds
// add nothing, so the spawning routines have ended.
TEST_F(ResourceSpawningTest, PointsRegisterOnceAndFillUpToTheCap) {
    struct Case {
        int points;
        int atOnce;      // standing right after registering
        int afterWaits;  // standing once the first routines have had their second turn
    };
    const Case cases[] = {{1, 1, 1}, {3, 3, 3}, {5, 3, 5}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.points) + " points");
        Launch();
        std::vector<ResourceSpawnPoint*> points = AddPoints(c.points);
        Seconds(0.2f);
        EXPECT_EQ(int(Mgr().allSpawnPoints.size()), c.points);
        EXPECT_EQ(int(Standing().size()), c.atOnce);
        EXPECT_EQ(Mgr().ExistingCount(), c.atOnce);
        for (const Damagable* d : Standing()) {
            EXPECT_TRUE(d->IsResource);
            EXPECT_TRUE(std::ranges::any_of(points, [&](auto* p) { return StandsOn(*d, *p); }));
        }
        Seconds(5.1f);
        EXPECT_EQ(int(Standing().size()), c.afterWaits);
        Seconds(10);
        EXPECT_EQ(int(Standing().size()), c.afterWaits) << "the routines are spent";
    }
}

// Enabling a point again must neither list it a second time nor start a new spawning routine for
// it; six seconds would be enough for an extra one to show.
TEST_F(ResourceSpawningTest, PointEnabledAgainIsCountedOnceAndSpawnsNoMore) {
    Launch();
    ResourceSpawnPoint* point = AddPoints(1)[0];
    Seconds(0.2f);
    point->gameObject().SetActive(false);
    point->gameObject().SetActive(true);
    Seconds(6);
    EXPECT_EQ(Mgr().allSpawnPoints.size(), 1u);
    EXPECT_EQ(Standing().size(), 1u);
}

// With three points free and room for one resource, the point at index 2 must stay empty. The pick
// is random, so the rule is tried with twelve seeds.
TEST_F(ResourceSpawningTest, LastFreePointIsTakenOnlyWhenItIsTheOnlyOne) {
    for (uint64_t seed = 1; seed <= 12; ++seed) {
        Launch();
        // Seeding after Launch keeps anything drawn during the launch from shifting the sequence
        // the picks come from.
        engine::Random::Seed(seed);
        Mgr().SpawnedMaxCount = 1;
        std::vector<ResourceSpawnPoint*> points = AddPoints(3);
        Seconds(0.2f);
        ASSERT_EQ(Standing().size(), 1u);
        EXPECT_FALSE(StandsOn(*Standing()[0], *points[2])) << "seed " << seed;
    }
}

// A felled tree grows back among the three free points nearest it, never the one just freed.
TEST_F(ResourceSpawningTest, RegrowthPrefersThePointsNearestTheLastFelled) {
    for (uint64_t seed = 1; seed <= 12; ++seed) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        Launch();
        engine::Random::Seed(seed);
        Mgr().SpawnedMaxCount = 1;
        std::vector<ResourceSpawnPoint*> points = AddPoints(8);
        Seconds(0.2f);
        ASSERT_EQ(Standing().size(), 1u);
        Damagable* felled = Standing()[0];
        const auto at = std::ranges::find_if(points, [&](auto* p) { return StandsOn(*felled, *p); });
        ASSERT_NE(at, points.end());
        const int felledAt = int(at - points.begin());
        // Waits out the routines started at registration, so that the next resource to appear is
        // the regrowth and not a late first spawn.
        Seconds(15);
        felled->Die();
        // Regrowth takes at most six seconds, so 6.2 is enough to find exactly one resource again.
        Seconds(6.2f);
        ASSERT_EQ(Standing().size(), 1u);
        const auto grown =
            std::ranges::find_if(points, [&](auto* p) { return StandsOn(*Standing()[0], *p); });
        ASSERT_NE(grown, points.end());
        const int grownAt = int(grown - points.begin());
        EXPECT_NE(grownAt, felledAt);
        // On a row of points the three nearest lie within two steps, or three at an end.
        const int reach = felledAt < 2 || felledAt > 5 ? 3 : 2;
        // Felled at 0, the nearest free points are 1, 2 and 3, up to three steps away. Felled at
        // 4, they are 3 and 5 plus one of 2 and 6, which tie at two steps.
        EXPECT_LE(std::abs(grownAt - felledAt), reach)
            << "felled at " << felledAt << ", grown at " << grownAt;
    }
}

TEST_F(ResourceSpawningTest, DeathFreesThePointAndAnotherGrowsFiveToSixSecondsLater) {
    Launch();
    AddPoints(3);
    Seconds(0.2f);
    ASSERT_EQ(Standing().size(), 3u);
    Seconds(15);  // the routines of the first three are spent
    Standing()[0]->Die();
    // Checked with no frame in between: Die() itself releases the point, and only the regrowth is
    // delayed.
    EXPECT_EQ(Mgr().ExistingCount(), 2) << "the point is free at once";
    // 4.9 seconds ends just before the earliest regrowth, and another 1.2 makes 6.1, just after
    // the latest.
    Seconds(4.9f);
    EXPECT_EQ(Standing().size(), 2u);
    Seconds(1.2f);
    EXPECT_EQ(Standing().size(), 3u);
    EXPECT_EQ(Mgr().ExistingCount(), 3);

    // Something this manager did not spawn, or already let go, changes nothing.
    Damagable* stray = engine::Instantiate("Sapling")->GetComponent<Damagable>();
    Mgr().OnResourceDestroyed(*stray);
    EXPECT_EQ(Mgr().ExistingCount(), 3);
}

TEST_F(ResourceSpawningTest, NoSpawnableTemplatesIsAWarningNotACrash) {
    Launch();
    // The fixture's manager has to go first, and a frame is stepped so that its removal is
    // complete before the bare one takes over as the instance.
    engine::Destroy(&Mgr().gameObject());
    Frames(1);
    engine::GameObject* g = run->ActiveScene().CreateObject("Bare Resources");
    g->SetActive(false);
    ResourceMgr* mgr = g->AddComponent<ResourceMgr>();
    g->SetActive(true);
    ASSERT_EQ(ResourceMgr::Instance(), mgr);
    // The object's name and the empty field must be on the same log line, so the warning tells
    // which manager to fill in.
    EXPECT_TRUE(std::ranges::any_of(log.Lines(), [](const std::string& l) {
        return l.find("Bare Resources") != std::string::npos &&
               l.find("SpawnablePrefabs") != std::string::npos;
    }));
    AddPoints(2);
    // Long enough for a first spawn and a delayed one, so an empty scene means that nothing was
    // spawned, not that it was still to come.
    Seconds(6);
    EXPECT_TRUE(Standing().empty());
    EXPECT_EQ(mgr->ExistingCount(), 0);
}

}  // namespace
