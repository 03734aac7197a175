/*
 * Runs a generator that adds one unit per interval to its store and hands the store to a visiting
 * player, and checks counts, batch sizes, saving and warnings. MakeGenerator wires and wakes a
 * station, then the tests call its trigger handlers and step frames. A batch leaves the store when
 * its item is launched and joins the player's resource when that item lands, so between the two it
 * is in neither count.
 */
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/game_object.h"
#include "engine/physics/box_collider.h"
#include "engine/prefs/prefs.h"
#include "engine/ui/text.h"
#include "game/core/save_load_mgr.h"
#include "game/economy/resource_generator.h"
#include "game/economy/station_test_world.h"

namespace {

using station_test::StationWorld;

class Generators : public StationWorld {
protected:
    Generators() { playerCollider = player->gameObject().AddComponent<engine::BoxCollider>(); }
    ResourceGenerator* MakeGenerator(UpgradeData* capacity, UpgradeData* interval, int32_t id = 0) {
        engine::GameObject* g = Unbuilt("Wood Generator");
        g->transform().SetPosition({-3, 0, 0});
        engine::GameObject* text = Unbuilt("Count", &g->transform());
        label = text->AddComponent<engine::Text>();
        auto* gen = g->AddComponent<ResourceGenerator>();
        gen->ID = id;
        gen->Resource = wood;
        gen->Station.Output.CountText = label;
        gen->Station.MaxCountData = capacity;
        gen->Station.IncrementData = interval;
        // Waking also loads the store, with no frame needed, so a count assigned after this call
        // is not overwritten by that load.
        Wake(g);
        return gen;
    }
    // For tests that neither buy upgrades nor depend on the id, which stays 0.
    ResourceGenerator* Simple(int32_t max, float interval) {
        return MakeGenerator(FixedUpgrade("Capacity", float(max)), FixedUpgrade("Interval", interval));
    }
    engine::BoxCollider* playerCollider = nullptr;
    // Belongs to the generator made last.
    engine::Text* label = nullptr;
};

TEST_F(Generators, FillsOneUnitPerIntervalAndStopsAtTheMaximum) {
    ResourceGenerator* gen = Simple(10, 2.0f);
    // Nine intervals of 2 s end at 18 s and the tenth at 20 s, so 19.5 s gives 9 and one second
    // more gives 10.
    Seconds(19.5f);
    EXPECT_EQ(gen->Count, 9);
    Seconds(1.0f);
    EXPECT_EQ(gen->Count, 10) << "a little more than 20 s";
    EXPECT_EQ(label->Value, "10 / 10");
    Seconds(10.0f);
    EXPECT_EQ(gen->Count, 10);
}

TEST_F(Generators, AVisitHandsTheStoreOverOneItemPerFrameAndTheWoodArrives) {
    // The interval is far longer than the test, so production adds nothing to the counts below.
    ResourceGenerator* gen = Simple(10, 1000.0f);
    gen->Count = 10;
    gen->OnTriggerEnter(*playerCollider);
    std::vector<int32_t> left;
    // One frame more than there are units, to show that an empty store stays at 0 and does not go
    // negative.
    for (int i = 0; i < 11; ++i) {
        Frame();
        left.push_back(gen->Count);
    }
    EXPECT_EQ(left, (std::vector<int32_t>{9, 8, 7, 6, 5, 4, 3, 2, 1, 0, 0}));
    EXPECT_EQ(label->Value, "0 / 10");
    EXPECT_TRUE(Until([&] { return wood->Count == 10; }));
    EXPECT_EQ(ItemsInFlight(), 0);
}

TEST_F(Generators, EachStationPaysOutTheKindItShows) {
    ResourceGenerator* gen = Simple(10, 1000.0f);
    // Changed after the station was woken, so the kind has to be read when it pays out, not
    // remembered from the start.
    gen->Resource = iron;
    gen->Count = 4;
    gen->OnTriggerEnter(*playerCollider);
    EXPECT_TRUE(Until([&] { return iron->Count == 4; }));
    EXPECT_EQ(wood->Count, 0);
}

TEST_F(Generators, BatchesShrinkWithTheStore) {
    struct Case {
        int32_t count, batch;
    };
    // Apart from the two ends, the counts sit in pairs around a limit, and the limit itself takes
    // the smaller batch: 2001 goes out by 50, but 2000 by 24.
    const Case cases[] = {{2500, 50}, {2001, 50}, {2000, 24}, {1501, 24}, {1500, 12}, {1001, 12},
                          {1000, 6},  {501, 6},   {500, 5},   {401, 5},   {400, 4},   {301, 4},
                          {300, 3},   {201, 3},   {200, 2},   {101, 2},   {100, 1},   {1, 1}};
    for (const Case& c : cases) EXPECT_EQ(ResourceGenerator::BatchSize(c.count), c.batch) << c.count;

    // A store of 2500 goes out 50 at a time down to 2000, then 24 at a time, and all of it arrives.
    ResourceGenerator* gen = Simple(3000, 1000.0f);
    gen->Count = 2500;
    gen->OnTriggerEnter(*playerCollider);
    // One item leaves per frame, so ten frames take 10 * 50 = 500 from 2500. The next batch is
    // sized from the 2000 that is left: 2000 - 24 = 1976.
    Frame(10);
    EXPECT_EQ(gen->Count, 2000);
    Frame();
    EXPECT_EQ(gen->Count, 1976);
    EXPECT_TRUE(Until([&] { return wood->Count == 2500; }, 60));
    EXPECT_EQ(gen->Count, 0);
}

TEST_F(Generators, LeavingStopsTheHandOverAndSavesTheStore) {
    ResourceGenerator* gen = MakeGenerator(FixedUpgrade("Capacity", 50), FixedUpgrade("Interval", 1000), 4);
    gen->Count = 30;
    gen->OnTriggerEnter(*playerCollider);
    gen->OnTriggerEnter(*playerCollider);  // a second enter starts no second hand-over
    // One unit per frame takes 30 to 25. With two hand-overs running it would be 20.
    Frame(5);
    gen->OnTriggerExit(*playerCollider);
    Frame(5);
    EXPECT_EQ(gen->Count, 25);
    EXPECT_EQ(engine::Prefs::GetInt("ResourceGenerator4", -1), 25);
}

// Killed after a save that came while the wood flew, or after it landed: the station's stored
// count and the player's always add up to what there was, whichever of them was saved last.
TEST_F(Generators, AKillAroundAHandOverNeitherLosesNorDoublesTheWood) {
    // Each case is what happens between the launch of the items and the reload that stands for a
    // restart.
    struct Case {
        const char* what;
        std::function<void(ResourceGenerator&)> beforeKill;
    };
    const Case cases[] = {
        {"the player leaves while it flies", [&](ResourceGenerator& g) { g.OnTriggerExit(*playerCollider); }},
        {"the counts' save after all of it landed",
         [&](ResourceGenerator&) {
             Until([&] { return ItemsInFlight() == 0; });
             wood->Save();
         }},
    };
    // A fresh id per case keeps the second station from loading what the first one stored.
    int32_t id = 10;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ResourceGenerator* gen =
            MakeGenerator(FixedUpgrade("Capacity", 50), FixedUpgrade("Interval", 1000), ++id);
        wood->Count = 5;
        wood->Save();
        gen->Count = 20;
        gen->Save();
        gen->OnTriggerEnter(*playerCollider);
        // Four frames send out four units: 16 remain, the player still has 5, and 4 are in the
        // air.
        Frame(4);
        ASSERT_EQ(wood->Count, 5) << "nothing has landed yet";
        ASSERT_EQ(gen->Count, 16);
        c.beforeKill(*gen);
        // A restart finds only the store.
        wood->Load();
        gen->Load();
        // 16 + 5 is 21, so the four units that were launched must have reached one of the two
        // stored counts, and not both.
        EXPECT_EQ(wood->Count + gen->Count, 25);
        EXPECT_TRUE(Until([&] { return ItemsInFlight() == 0; }));
        EXPECT_EQ(wood->Count + gen->Count, 25) << "items of the killed run add nothing once it is loaded";
    }
}

TEST_F(Generators, TheStoreSurvivesARestartAndTheSaveBroadcast) {
    // Stored before the station exists, because it loads while being created.
    engine::Prefs::SetInt("ResourceGenerator2", 7);
    ResourceGenerator* gen = MakeGenerator(FixedUpgrade("Capacity", 10), FixedUpgrade("Interval", 1000), 2);
    EXPECT_EQ(gen->Count, 7) << "loaded at creation, not only on the world's load broadcast";
    EXPECT_EQ(label->Value, "7 / 10");
    gen->Count = 9;
    SaveLoadMgr::OnSave.Raise();
    EXPECT_EQ(engine::Prefs::GetInt("ResourceGenerator2", -1), 9);
    // Differs from the 9 just saved, so a count of 3 proves that the broadcast reads the store
    // again.
    engine::Prefs::SetInt("ResourceGenerator2", 3);
    SaveLoadMgr::OnLoad.Raise();
    EXPECT_EQ(gen->Count, 3);
    // The save cycle stores it every 10 s as well.
    gen->Count = 6;
    // Just past the 10 s cycle. Neither broadcast is raised here, so the stored 6 comes from the
    // station's own timer.
    Seconds(10.1f);
    EXPECT_EQ(engine::Prefs::GetInt("ResourceGenerator2", -1), 6);
}

TEST_F(Generators, BuyingCapacityRaisesTheMaximumAtOnceAndProductionGoesOn) {
    coin->Count = 1000;
    // The second curve is the capacity: 4 at level 0, and 8 at level 1, since it climbs by (24 -
    // 4) / 5 per level.
    UpgradeData* capacity = MakeUpgrade("Capacity", engine::AnimationCurve::Linear(0, 10, 5, 60),
                                        engine::AnimationCurve::Linear(0, 4, 5, 24), coin);
    ResourceGenerator* gen = MakeGenerator(capacity, FixedUpgrade("Interval", 1.0f));
    // Six intervals pass but the store stops at its maximum of 4.
    Seconds(6.0f);
    EXPECT_EQ(gen->Count, 4);
    capacity->TryBuy();
    // Checked before any frame runs, so the purchase itself has to refresh the label.
    EXPECT_EQ(label->Value, "4 / 8");
    // Two intervals bring 4 to 6. The seconds spent full earn nothing, or the count would be
    // higher.
    Seconds(2.1f);
    EXPECT_EQ(gen->Count, 6);
}

TEST_F(Generators, WithoutACapacityOrAnIntervalItWarnsAndMakesNothing) {
    struct Case {
        const char* name;
        float capacity;
        float interval;
        bool hasData;
    };
    // The last case passes null upgrades, which the station must treat like zero values: a warning
    // and no production.
    const Case cases[] = {
        {"zero capacity", 0, 1, true},
        {"zero interval", 10, 0, true},
        {"no upgrades", 0, 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Forgets the warning of the case before, so the count of 1 is for this station alone.
        log.Clear();
        ResourceGenerator* gen = c.hasData ? MakeGenerator(FixedUpgrade("Capacity", c.capacity),
                                                           FixedUpgrade("Interval", c.interval))
                                           : MakeGenerator(nullptr, nullptr);
        Seconds(3.0f);
        EXPECT_EQ(gen->Count, 0);
        EXPECT_EQ(log.Count("Content warning: Wood Generator/ResourceGenerator"), 1)
            << "once, naming the object";
        // Removed so that it does not go on running beside the station of the next case.
        engine::Destroy(&gen->gameObject());
        Frame();
    }
}

}  // namespace
