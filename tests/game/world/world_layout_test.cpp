/*
 * Checks that worlds after the first rearrange the main scene's buildings and raise its prices.
 * The choice of arrangement is tested as plain arithmetic, then the real scene is loaded for five
 * worlds in turn and the positions and costs found there are compared with each other. The world
 * index goes into Storage before each load, because the scene is laid out from it as it starts.
 */
#include "game/world/world_layout.h"

#include <set>
#include <tuple>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/game_object.h"
#include "engine/prefs/prefs.h"
#include "game/core/storage.h"
#include "game/core/world_curves.h"
#include "game/core/world_scale.h"
#include "game/economy/deliverable.h"
#include "game/lab/lab.h"
#include "game/world/level.h"
#include "game/world/main_scene_fixture.h"

namespace {

// From world 1 on the result is (world - 1) % count: world 4 of 3 gives 3 % 3 = 0, world 9 gives 8
// % 3 = 2. The first world, a negative one and an empty set of arrangements give -1, meaning the
// scene's own places.
TEST(WorldLayoutIndex, TheFirstWorldKeepsTheScenesPlacesAndLaterOnesTakeTheArrangementsInTurn) {
    const std::tuple<int32_t, int, int> cases[] = {
        {0, 3, -1}, {1, 3, 0}, {2, 3, 1}, {3, 3, 2}, {4, 3, 0}, {9, 3, 2}, {5, 0, -1}, {-2, 3, -1},
    };
    for (auto [world, count, expected] : cases)
        EXPECT_EQ(WorldLayout::ArrangementIndex(world, count), expected) << world << " of " << count;
}

class WorldLayoutScene : public main_scene_test::MainSceneFixture {
protected:
    // The main scene started in a world (0 the first), its tutorial done.
    void StartIn(int32_t world) {
        // Everything stored is set before the load, since the scene reads it on starting. A failed
        // ASSERT_TRUE here leaves this helper but not the test that called it.
        engine::Prefs::SetInt("FirstTimeAppLaunched", 1);
        engine::Prefs::SetInt("TutorialState", 13);
        Storage::LevelTotal.Set(world);
        ASSERT_TRUE(rt.LoadSceneNow("Tarvex_MainScene"));
        rt.Step(1.0f / 60.0f);
    }
    // A path that is not found gives a point far outside the scene, so a lookup does not end in a
    // null dereference.
    glm::vec3 At(const char* path) {
        engine::GameObject* g = rt.ActiveScene().Find(path);
        return g ? g->transform().Position() : glm::vec3(1e9f);
    }
    // Null when the object or its Deliverable is missing; callers assert on it before use.
    Deliverable* Site(const char* path) {
        engine::GameObject* g = rt.ActiveScene().Find(path);
        return g ? g->GetComponent<Deliverable>() : nullptr;
    }
};

// Worlds 2, 3 and 4 each stand their buildings differently, world 5 starts the round again, and
// a site moves with its building and the carrier's stop beside it.
TEST_F(WorldLayoutScene, LaterWorldsMoveThePlotsAndGrowTheSitesAndTheLabsPrices) {
    // The order matters below: spots[world][0] is the sawmill's site and spots[world][1] the
    // market's.
    const char* const plots[] = {"World/Sites/Wood Generator Site", "World/Sites/Market Site",
                                 "World/Sites/Lab Site", "World/Stages/North Bank/Mine Site",
                                 "World/Stages/The Yard/Crystal Generator Site"};
    std::vector<std::vector<glm::vec3>> spots;
    std::vector<int32_t> marketCosts, labPrices;
    for (int32_t world = 0; world <= 4; ++world) {
        SCOPED_TRACE("world index " + std::to_string(world));
        StartIn(world);
        std::vector<glm::vec3>& here = spots.emplace_back();
        for (const char* p : plots) here.push_back(At(p));
        const glm::vec3 sawmill = At("World/Buildings/Wood Generator");
        EXPECT_EQ(sawmill, At("World/Sites/Wood Generator Site")) << "the building stands on its site";
        EXPECT_NEAR(glm::distance(At("World/Carrier Route/At Sawmill"), sawmill), 2.7f, 0.01f)
            << "the carrier's stop moves with the sawmill";
        const Deliverable* market = Site("World/Sites/Market Site");
        ASSERT_NE(market, nullptr);
        EXPECT_EQ(market->Cost.Cost,
                  WorldCurves::Scaled(market->StartingCosts, WorldScale::SiteCostFactor(world)));
        marketCosts.push_back(market->Cost.Cost);
        const Lab* lab = Level::Instance()->LabObject->GetComponentInChildren<Lab>(true);
        ASSERT_NE(lab, nullptr);
        labPrices.push_back(lab->PriceAt(0));
    }
    EXPECT_EQ(spots[1], spots[0]) << "the second world starts the round with the scene's places";
    // Positions are flattened to x and z because a set needs an ordering, which vectors of floats
    // have and glm::vec3 does not. Three equal-length lists that differ anywhere stay three
    // entries.
    std::set<std::vector<float>> distinct;
    for (int w = 1; w <= 3; ++w) {
        std::vector<float> flat;
        for (const glm::vec3& v : spots[size_t(w)]) flat.insert(flat.end(), {v.x, v.z});
        distinct.insert(flat);
    }
    EXPECT_EQ(distinct.size(), 3u) << "three layouts in rotation";
    EXPECT_EQ(spots[4], spots[1]) << "the fifth world starts the round again";
    EXPECT_EQ(spots[2][1], spots[0][0]) << "the market stands where the sawmill stood";
    // Layout repeats after three worlds but prices do not: index 4 stands like index 1 and still
    // costs more than index 0.
    EXPECT_GT(marketCosts[4], marketCosts[0]);
    EXPECT_GT(labPrices[4], labPrices[0]) << "the lab's first step costs more in the fifth world";
}

}  // namespace
