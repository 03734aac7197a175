/*
 * Runs a Mine through conversion, wood intake, iron hand-over, saving and upgrades in a small
 * station world. MakeMine builds a mine with fixed capacity and interval, and Enter and Leave call
 * its trigger handlers with the player's collider. Wood leaves the player's count when it takes
 * off and joins the mine's when it lands; iron leaves the mine at once and reaches the player on
 * landing. Many checks therefore depend on whether items are still in flight. Tests that aren't
 * about conversion use an interval of 1000 seconds, so that it can't disturb the counts.
 */
#include <functional>
#include <string>

#include <gtest/gtest.h>

#include "engine/core/game_object.h"
#include "engine/physics/box_collider.h"
#include "engine/prefs/prefs.h"
#include "engine/ui/text.h"
#include "game/core/core_events.h"
#include "game/economy/mine.h"
#include "game/economy/station_test_world.h"
#include "game/world/level.h"

namespace {

using station_test::StationWorld;

class Mines : public StationWorld {
protected:
    // A real collider on the player's own object, for handing straight to the trigger handlers; no
    // test has to move the player into the mine.
    Mines() { playerCollider = player->gameObject().AddComponent<engine::BoxCollider>(); }

    // Capacity value `capacity` (iron; twice that of wood), one conversion per `interval` seconds.
    Mine* MakeMine(float capacity, float interval, int32_t id = 0) {
        engine::GameObject* g = Unbuilt("Mine");
        g->transform().SetPosition({0, 0, -4});
        auto* mine = g->AddComponent<Mine>();
        woodLabel = Unbuilt("Wood", &g->transform())->AddComponent<engine::Text>();
        ironLabel = Unbuilt("Iron", &g->transform())->AddComponent<engine::Text>();
        // The ID ends the keys the stores are saved under, as in MineWoodCount3, so mines with
        // equal IDs share their stored counts.
        mine->ID = id;
        mine->WoodResource = wood;
        mine->IronResource = iron;
        mine->WoodLabel.CountText = woodLabel;
        mine->Station.Output.CountText = ironLabel;
        mine->Station.MaxCountData = capacityData = FixedUpgrade("Capacity", capacity);
        mine->Station.IncrementData = FixedUpgrade("Interval", interval);
        // The object is woken only after resources, labels and upgrade data are set, since the
        // mine reads them from its start on.
        Wake(g);
        Frame();  // Start loads the stores
        return mine;
    }
    void Enter(Mine* mine) { mine->OnTriggerEnter(*playerCollider); }
    void Leave(Mine* mine) { mine->OnTriggerExit(*playerCollider); }

    engine::BoxCollider* playerCollider = nullptr;
    engine::Text* woodLabel = nullptr;
    engine::Text* ironLabel = nullptr;
    UpgradeData* capacityData = nullptr;
};

// Two wood make one iron per interval, and both limits are met in turn. First 7 wood gives 3 iron
// and leaves 1. Then 1 + 29 = 30 wood meets 3 iron: seven more conversions fill the store to 10
// and use 14 wood, leaving 16.
TEST_F(Mines, TurnsTwoWoodIntoOneIronUpToTheIronCapacity) {
    Mine* mine = MakeMine(10, 1.0f);
    EXPECT_EQ(mine->WoodMaxCount(), 20);
    EXPECT_EQ(mine->IronMaxCount(), 10);
    mine->ForceDelivery(7);
    // Stopping half an interval after the third conversion keeps the expected count clear of frame
    // rounding at the tick itself.
    Seconds(3.5f);
    EXPECT_EQ(mine->WoodCount, 1);
    EXPECT_EQ(mine->IronCount, 3);
    Seconds(3.0f);
    EXPECT_EQ(mine->WoodCount, 1) << "one wood left makes nothing";
    EXPECT_EQ(mine->IronCount, 3);

    mine->ForceDelivery(29);
    Seconds(20.0f);
    EXPECT_EQ(mine->IronCount, 10);
    EXPECT_EQ(mine->WoodCount, 16) << "conversion stops with the iron store full";
    EXPECT_EQ(woodLabel->Value, "16 / 20");
    EXPECT_EQ(ironLabel->Value, "10 / 10");
}

TEST_F(Mines, IntakeFillsTheWoodStoreAndNeverMore) {
    Mine* mine = MakeMine(10, 1000.0f);
    iron->Count = 0;
    wood->Count = 100;
    Enter(mine);
    EXPECT_TRUE(Until([&] { return mine->WoodCount == 20; }));
    // Two more seconds with a full store and 80 wood still in the player's hands show that intake
    // has ended, not merely paused between batches.
    Seconds(2.0f);
    EXPECT_EQ(mine->WoodCount, 20);
    EXPECT_EQ(wood->Count, 80);
    EXPECT_EQ(woodLabel->Value, "20 / 20");
}

// With 25 wood in a store for 20 the room is -5. A negative room must count as none, or the batch
// would run backwards and pay wood to the player.
TEST_F(Mines, AnOverFullMineTakesNothingAndGivesNothingBack) {
    Mine* mine = MakeMine(10, 1000.0f);
    mine->ForceDelivery(25);  // the carrier may overfill it
    wood->Count = 10;
    Enter(mine);
    Seconds(2.0f);
    EXPECT_EQ(wood->Count, 10);
    EXPECT_EQ(mine->WoodCount, 25);
    EXPECT_EQ(ItemsInFlight(), 0);
}

// A batch is taken whole or not at all: 3 wood against a batch of 5 moves nothing. The routine
// keeps trying while the player stays inside, so raising the count to 5 is enough and no second
// Enter is needed.
TEST_F(Mines, APlayerShortOfTheBatchGivesNothingOnThatTick) {
    Mine* mine = MakeMine(125, 1000.0f);  // room 250: batches of 5
    wood->Count = 3;
    Enter(mine);
    Seconds(1.0f);
    EXPECT_EQ(wood->Count, 3);
    EXPECT_EQ(mine->WoodCount, 0);
    wood->Count = 5;
    EXPECT_TRUE(Until([&] { return mine->WoodCount == 5; }));
    EXPECT_EQ(wood->Count, 0);
}

TEST_F(Mines, IntakeWaitsWhileThePlayerWalks) {
    Mine* mine = MakeMine(10, 1000.0f);
    wood->Count = 10;
    // Being inside the trigger isn't enough; intake also needs IsStanding, and it picks up by
    // itself once that turns true.
    player->IsStanding = false;
    Enter(mine);
    Seconds(1.0f);
    EXPECT_EQ(wood->Count, 10);
    player->IsStanding = true;
    EXPECT_TRUE(Until([&] { return mine->WoodCount == 10; }));
}

// The batch size follows what is left in the mine. From 250, ten fives reach 200; threes then run
// down to 98, because the 34th is still taken at 101; the last 98 go singly. That is 50 + 102 + 98
// = 250 iron in 142 items.
TEST_F(Mines, AllTheIronGoesToThePlayerInOneFrameInShrinkingBatches) {
    Mine* mine = MakeMine(300, 1000.0f);
    mine->IronCount = 250;
    wood->Count = 0;
    Enter(mine);
    // Counting from a base taken before the hand-over leaves out any items already in the air.
    const int before = ItemsInFlight();
    Seconds(0.05f);
    while (mine->IronCount == 250) Frame();
    EXPECT_EQ(mine->IronCount, 0);
    // 10 items of 5 while above 200, 34 of 3 while above 100, then 98 of 1.
    EXPECT_EQ(ItemsInFlight() - before, 10 + 34 + 98);
    EXPECT_EQ(ironLabel->Value, "0 / 300");
    // The player's count is filled by the landings, so it gets to 250 only some time after the
    // mine has shown 0.
    EXPECT_TRUE(Until([&] { return iron->Count == 250; }));
}

TEST_F(Mines, LeavingStopsBothRoutinesButFlyingWoodStillCounts) {
    Mine* mine = MakeMine(10, 1000.0f);
    wood->Count = 100;
    Enter(mine);
    Seconds(0.2f);
    Leave(mine);
    // Measured on the player's side, where wood is deducted at take-off. The mine's own count lags
    // behind by whatever is still flying.
    const int paid = 100 - wood->Count;
    ASSERT_GT(paid, 0);
    EXPECT_LT(mine->WoodCount, paid) << "some of it is still in the air";
    // Iron put in after the player left would be carried off if the hand-over routine were still
    // running.
    mine->IronCount = 4;
    Seconds(2.0f);
    EXPECT_EQ(mine->WoodCount, paid);
    EXPECT_EQ(wood->Count, 100 - paid) << "no more intake after leaving";
    EXPECT_EQ(mine->IronCount, 4) << "no more hand-over after leaving";
    // Saved at intake with the wood it took, so a kill while it flies neither loses nor refunds it.
    EXPECT_EQ(engine::Prefs::GetInt("MineWoodCount0", -1), paid) << "wood in the air counts as taken in";
    EXPECT_EQ(engine::Prefs::GetInt("Wood_resource", -1), 100 - paid);
}

// As for the wood it takes in: killed after a save that came while the iron flew, or after it
// landed, the mine's stored iron and the player's add up to what there was.
TEST_F(Mines, AKillAroundTheIronHandOverNeitherLosesNorDoublesIt) {
    struct Case {
        const char* what;
        std::function<void(Mine&)> beforeKill;
    };
    const Case cases[] = {
        {"the player leaves while it flies", [&](Mine& m) { Leave(&m); }},
        {"the counts' save after all of it landed",
         [&](Mine&) {
             Until([&] { return ItemsInFlight() == 0; });
             iron->Save();
         }},
    };
    int32_t id = 10;
    // Every case gets a mine with a new ID, so the second doesn't start from counts the first one
    // stored.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Mine* mine = MakeMine(300, 1000.0f, ++id);
        iron->Count = 5;
        // Iron and mine are both stored before the hand-over, which gives the later loads a known
        // starting point of 5 and 40.
        iron->Save();
        mine->IronCount = 40;
        mine->Save();
        wood->Count = 0;
        Enter(mine);
        while (mine->IronCount == 40) Frame();
        ASSERT_EQ(iron->Count, 5) << "nothing has landed yet";
        c.beforeKill(*mine);
        // Both sides must be loaded together; the sum means nothing if one comes from the store
        // and the other from memory.
        iron->Load();
        mine->Load();
        EXPECT_EQ(iron->Count + mine->IronCount, 45);
        // In the first case items are still flying when the counts are loaded. Their landings must
        // not add to the total, so it is checked again once the air is empty.
        EXPECT_TRUE(Until([&] { return ItemsInFlight() == 0; }));
        EXPECT_EQ(iron->Count + mine->IronCount, 45)
            << "items of the killed run add nothing once it is loaded";
    }
}

TEST_F(Mines, WoodLandingOnAMineDestroyedMeanwhileTouchesNothing) {
    Mine* mine = MakeMine(10, 1000.0f);
    wood->Count = 100;
    Enter(mine);
    Seconds(0.2f);
    ASSERT_GT(ItemsInFlight(), 0);
    // The mine goes while its wood is under way, so the landing code runs with its target already
    // gone and has to cope with that.
    engine::Destroy(&mine->gameObject());
    Seconds(2.0f);  // the items land where the mine was
    EXPECT_EQ(ItemsInFlight(), 0);
    EXPECT_LT(wood->Count, 100) << "what was paid stays paid";
}

TEST_F(Mines, StoresAreSavedUnderTheirKeysAndEmptiedForTheNextWorld) {
    // The counts are stored before MakeMine because the mine reads them when it starts, under the
    // keys ending in its ID 3.
    engine::Prefs::SetInt("MineWoodCount3", 12);
    engine::Prefs::SetInt("MineIronCount3", 4);
    Mine* mine = MakeMine(10, 1000.0f, 3);
    EXPECT_EQ(mine->WoodCount, 12);
    EXPECT_EQ(mine->IronCount, 4);
    EXPECT_EQ(ironLabel->Value, "4 / 10");
    // The reset has to reach the store as well as memory: the zeros are read back from Prefs with
    // no save in between.
    CoreEvents::OnNextWorldLoaded.Raise();
    EXPECT_EQ(mine->WoodCount, 0);
    EXPECT_EQ(mine->IronCount, 0);
    EXPECT_EQ(engine::Prefs::GetInt("MineWoodCount3", -1), 0);
    EXPECT_EQ(engine::Prefs::GetInt("MineIronCount3", -1), 0);
}

TEST_F(Mines, ACapacityUpgradeRecomputesTheRoomOfARunningIntake) {
    coin->Count = 1000;
    engine::GameObject* g = Unbuilt("Mine");
    auto* mine = g->AddComponent<Mine>();
    mine->WoodResource = wood;
    mine->IronResource = iron;
    // The second curve gives the capacity, 5 at first and 10 after one purchase. The wood store
    // holds twice that, so the room goes from 10 to 20.
    UpgradeData* capacity = MakeUpgrade("Capacity", engine::AnimationCurve::Linear(0, 10, 5, 60),
                                        engine::AnimationCurve::Linear(0, 5, 5, 30), coin);
    mine->Station.MaxCountData = capacity;
    mine->Station.IncrementData = FixedUpgrade("Interval", 1000);
    Wake(g);
    wood->Count = 100;
    Enter(mine);
    EXPECT_TRUE(Until([&] { return mine->WoodCount == 10; }));
    // Bought with the player still inside and the store full. The running intake has to notice the
    // new room without the player leaving and coming back.
    capacity->TryBuy();
    EXPECT_TRUE(Until([&] { return mine->WoodCount == 20; }));
    Seconds(2.0f);
    EXPECT_EQ(mine->WoodCount, 20);
    EXPECT_EQ(wood->Count, 80);
}

TEST_F(Mines, WithoutACapacityItWarnsAndTakesNothing) {
    // A capacity of 0 leaves no room for wood. The warning is expected exactly once, however many
    // intake ticks pass in that second.
    Mine* mine = MakeMine(0, 1.0f);
    wood->Count = 10;
    Enter(mine);
    Seconds(1.0f);
    EXPECT_EQ(wood->Count, 10);
    EXPECT_EQ(log.Count("Content warning: Mine/Mine"), 1);
}

}  // namespace
