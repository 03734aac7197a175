/*
 * Runs a worker on laps between a generator's store and a mine, and checks where the wood is while
 * it is loaded, carried and unloaded. The fixture constructor builds the two stations; a test then
 * fills the generator, calls MakeCarrier and steps time until the worker's waypoint index or
 * inventory changes. The index tells which stop the worker heads for next, so it changes on
 * arrival, while the pause at the reached stop is still running. MakeCarrier also sets the load
 * and the animator that State and the visibility checks read, so it has to run before them.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/animation/animator.h"
#include "engine/animation/animator_controller.h"
#include "engine/core/game_object.h"
#include "engine/prefs/prefs.h"
#include "game/economy/mine.h"
#include "game/economy/resource_generator.h"
#include "game/economy/station_test_world.h"
#include "game/economy/wood_carrier.h"

namespace {

using station_test::StationWorld;

// The mine at the first waypoint, the generator at the last, 4 units apart.
class Carriers : public StationWorld {
protected:
    // Both stations are created unbuilt and woken once their upgrade data is in place, so they
    // start with these capacities. The tests rely on the interval of 1000 to keep production out
    // of the counts: a generator set to 3 has to go down to 0 and stay there.
    Carriers() {
        engine::GameObject* g = Unbuilt("Generator");
        g->transform().SetPosition({4, 0, 0});
        generator = g->AddComponent<ResourceGenerator>();
        generator->Station.MaxCountData = FixedUpgrade("GeneratorCapacity", 50);
        generator->Station.IncrementData = FixedUpgrade("GeneratorInterval", 1000);
        Wake(g);
        engine::GameObject* m = Unbuilt("Mine");
        mine = m->AddComponent<Mine>();
        mine->WoodResource = wood;
        mine->IronResource = iron;
        mine->Station.MaxCountData = FixedUpgrade("MineCapacity", 10);
        mine->Station.IncrementData = FixedUpgrade("MineInterval", 1000);
        Wake(m);
        Frame();  // the mine loads its stores at start
    }

    // The worker starts at x = 2 and walks 2 units a second, so a stop at x = 0 or x = 4 is 1 s
    // away and the walk between those two takes 2 s. The waypoints hang under the root and not
    // under the worker, which is the part that moves, so they stay where they are put.
    WoodCarrier* MakeCarrier(std::vector<glm::vec3> waypoints, int32_t capacity = 10) {
        engine::GameObject* root = Unbuilt("Wood Carrier");
        engine::GameObject* worker = Unbuilt("Worker", &root->transform());
        worker->transform().SetPosition({2, 0, 0});
        load = Unbuilt("Load", &worker->transform());
        animator = worker->AddComponent<engine::Animator>();
        animator->Controller = &Asset<engine::AnimatorController>("WorkerAnimator");
        auto* carrier = root->AddComponent<WoodCarrier>();
        carrier->Animator = animator;
        carrier->ResourceGenerator = generator;
        carrier->MineralGenerator = mine;
        carrier->Worker = &worker->transform();
        carrier->HoldingObject = load;
        carrier->Resource = wood;
        carrier->InventoryCapacity = capacity;
        carrier->Speed = 2;
        for (size_t i = 0; i < waypoints.size(); ++i) {
            engine::GameObject* w = Unbuilt("Waypoint " + std::to_string(i), &root->transform());
            w->transform().SetPosition(waypoints[i]);
            carrier->Waypoints.emplace_back(&w->transform());
        }
        Wake(root);
        return carrier;
    }

    ResourceGenerator* generator = nullptr;
    Mine* mine = nullptr;
    engine::GameObject* load = nullptr;
    engine::Animator* animator = nullptr;

    std::string State() const {
        const engine::AnimatorStateInfo now = animator->GetCurrentAnimatorStateInfo();
        for (const char* name : {"Move", "WalkingHolding", "Idle"})
            if (now.IsName(name)) return name;
        return "?";
    }
};

TEST_F(Carriers, LoadsAtTheGeneratorAndUnloadsIntoTheMineLapAfterLap) {
    generator->Count = 3;
    WoodCarrier* carrier = MakeCarrier({{0, 0, 0}, {4, 0, 0}});
    EXPECT_FALSE(load->ActiveSelf());

    // To the mine first (1 s), nothing to unload; then 2.5 s there and 2 s to the generator.
    EXPECT_TRUE(Until([&] { return carrier->_waypointIndex == 1; }));
    EXPECT_TRUE(carrier->_isPaused);
    EXPECT_EQ(mine->WoodCount, 0);
    EXPECT_TRUE(Until([&] { return carrier->_waypointIndex == 0; }));
    // Three items leave 0.05 s apart as the store empties.
    Frame();
    EXPECT_EQ(generator->Count, 2);
    Seconds(0.05f);
    EXPECT_EQ(generator->Count, 1);
    Seconds(0.05f);
    EXPECT_EQ(generator->Count, 0);
    EXPECT_TRUE(Until([&] { return carrier->CurrentInventory > 0; }));
    EXPECT_TRUE(load->ActiveSelf()) << "visible with the first item";
    EXPECT_TRUE(Until([&] { return carrier->CurrentInventory == 3; }));
    EXPECT_EQ(ItemsInFlight(), 0);

    // Back to the mine, where the load goes in.
    EXPECT_TRUE(Until([&] { return mine->WoodCount == 3; }, 15));
    EXPECT_EQ(carrier->CurrentInventory, 0);
    EXPECT_FALSE(load->ActiveSelf());
    EXPECT_EQ(generator->Count, 0);
}

// The load on the worker is not saved: until a unit lands in the mine it stays in the
// generator's saved store, so a kill at any frame of a lap finds every unit in one of the two.
TEST_F(Carriers, AKillAtAnyMomentOfALapFindsEveryUnitInTheStore) {
    generator->Count = 6;
    generator->Save();
    WoodCarrier* carrier = MakeCarrier({{0, 0, 0}, {4, 0, 0}});
    auto stored = [] {
        // The default of -1 makes a missing generator save break the sum, while 0 for the mine
        // allows for a key that may not exist yet.
        return engine::Prefs::GetInt("ResourceGenerator0", -1) + engine::Prefs::GetInt("MineWoodCount0", 0);
    };
    bool carried = false;
    for (int frame = 0; frame < 20 * 60 && mine->WoodCount < 6; ++frame) {
        Frame();
        carried |= carrier->CurrentInventory > 0;
        // Say two of the six units have landed: the saved generator must read 4 and the saved mine
        // 2, whatever the live generator count and the worker's inventory are at that frame.
        ASSERT_EQ(stored(), 6) << "frame " << frame << ": the worker holds " << carrier->CurrentInventory;
    }
    EXPECT_TRUE(carried);
    EXPECT_EQ(mine->WoodCount, 6);
    EXPECT_EQ(engine::Prefs::GetInt("MineWoodCount0", -1), 6);
    EXPECT_EQ(engine::Prefs::GetInt("ResourceGenerator0", -1), 0);
}

TEST_F(Carriers, AFullMineLeavesTheLoadOnTheWorker) {
    generator->Count = 5;
    mine->ForceDelivery(mine->WoodMaxCount());
    WoodCarrier* carrier = MakeCarrier({{2, 0, 0}, {4, 0, 0}});
    EXPECT_TRUE(Until([&] { return carrier->CurrentInventory == 5; }, 15));
    // Index 1 means the worker is back at the mine stop, where it pauses for 2.5 s. It is idle 0.5
    // s in, and after 3 s it walks again, still in the holding state because nothing was unloaded.
    EXPECT_TRUE(Until([&] { return carrier->_waypointIndex == 1; }, 15));
    Seconds(0.5f);
    EXPECT_EQ(State(), "Idle");
    Seconds(2.5f);
    EXPECT_EQ(State(), "WalkingHolding");
    EXPECT_FALSE(carrier->_isPaused);
    EXPECT_EQ(carrier->CurrentInventory, 5);
    EXPECT_EQ(mine->WoodCount, mine->WoodMaxCount());
    EXPECT_TRUE(load->ActiveSelf());
}

TEST_F(Carriers, TheMinesRoomIsTestedAgainstWhatIsInItNotWhatIsFlying) {
    generator->Count = 10;
    // Leaves room for 2 with 10 on the way. The count in the store stays the same until the first
    // item lands, so all ten pass the test for room and the mine ends at its maximum - 2 + 10,
    // which is 8 over.
    mine->ForceDelivery(mine->WoodMaxCount() - 2);
    WoodCarrier* carrier = MakeCarrier({{2, 0, 0}, {4, 0, 0}});
    EXPECT_TRUE(Until([&] { return carrier->CurrentInventory == 10; }, 15));
    EXPECT_TRUE(Until([&] { return carrier->CurrentInventory < 10; }, 15));
    Seconds(2.0f);
    EXPECT_EQ(carrier->CurrentInventory, 0) << "every item left before the first landed";
    EXPECT_EQ(mine->WoodCount, mine->WoodMaxCount() + 8);
}

TEST_F(Carriers, WithOneWaypointItLoadsEveryLapAndNeverUnloads) {
    generator->Count = 4;
    // The single waypoint is treated as the last one, where loading happens, and the index wraps
    // back onto it. The capacity of 2 leaves 2 of the 4 units in the store.
    WoodCarrier* carrier = MakeCarrier({{4, 0, 0}}, 2);
    EXPECT_TRUE(Until([&] { return carrier->CurrentInventory == 2; }));
    EXPECT_EQ(generator->Count, 2);
    Seconds(10.0f);
    EXPECT_EQ(carrier->CurrentInventory, 2) << "full: a later lap takes nothing";
    EXPECT_EQ(generator->Count, 2);
    EXPECT_EQ(mine->WoodCount, 0);
}

TEST_F(Carriers, WithoutWaypointsItWarnsAndStandsStill) {
    WoodCarrier* carrier = MakeCarrier({});
    const glm::vec3 start = carrier->Worker->Position();
    Seconds(2.0f);
    EXPECT_EQ(carrier->Worker->Position(), start);
    EXPECT_EQ(log.Count("Content warning: Wood Carrier/WoodCarrier"), 1);
}

}  // namespace
