/*
 * Checks how large the wood pile is in each world, where its items sit, and that its wood reaches
 * the player once, even across a restart. The level total in Storage decides the size, so it is
 * set before Launch or before OnNextWorldLoaded is raised. Walking into the pile empties it and
 * stores a flag at once, while the shown wood count follows as the items land.
 */
#include "game/player/wood_stack.h"

#include <gtest/gtest.h>
#include <glm/vec3.hpp>

#include "game/core/core_events.h"
#include "game/core/save_load_mgr.h"
#include "game/core/storage.h"
#include "game/economy/economy_fixture.h"
#include "game/world/level.h"

namespace {

using economy_test::EconomyFixture;

class WoodStackTest : public EconomyFixture {
protected:
    WoodStack& Pile() { return *WoodStack::Instance(); }
    // Three answers matter: -1 when the flag was never written, 1 once the pile is collected, and
    // 0 after the next world brings a new one.
    static int StoredFlag() { return engine::Prefs::GetInt(WoodStack::ALREADY_SPAWNED_KEY, -1); }
    void LaunchInWorld(int levelTotal) {
        // The old run ends before the level total changes, so only the new run sees the new value.
        run.reset();
        Storage::LevelTotal.Set(levelTotal);
        Launch();
    }
};

TEST_F(WoodStackTest, PileSizeAndGridGrowWithTheWorld) {
    struct Case {
        int levelTotal;
        int count, columns, rows;
    };
    // From a level total of 3 on, the expected counts follow 100 + 40 * levelTotal, for example
    // 100 + 9 * 40 = 460. The smaller worlds have counts of their own, and the grid stops growing
    // at 6 by 6.
    const Case cases[] = {{0, 0, 1, 1},   {1, 40, 2, 3},  {2, 100, 6, 6},
                          {3, 220, 6, 6}, {4, 260, 6, 6}, {9, 460, 6, 6}};
    for (const Case& c : cases) {
        const WoodStack::Layout layout = WoodStack::LayoutFor(c.levelTotal);
        EXPECT_EQ(layout.count, c.count) << "world " << c.levelTotal + 1;
        EXPECT_EQ(layout.columns, c.columns) << "world " << c.levelTotal + 1;
        EXPECT_EQ(layout.rows, c.rows) << "world " << c.levelTotal + 1;
    }
}

TEST_F(WoodStackTest, ItemsFillARowThenTheNextRowThenTheNextLayer) {
    LaunchInWorld(0);
    WoodStack& pile = Pile();
    pile.MAX_X_ROWS = 2;
    pile.MAX_Z_ROWS = 3;
    pile.X_OFFSET = 1;
    pile.Y_OFFSET = 2;
    pile.Z_OFFSET = 3;
    const float s = 0.165f;
    const glm::vec3 expected[] = {
        {1, 2, 3},         {1 + s, 2, 3},         {1, 2, 3 + s}, {1 + s, 2, 3 + s},
        {1, 2, 3 + 2 * s}, {1 + s, 2, 3 + 2 * s}, {1, 2 + s, 3},  // item 6 starts the second layer
    };
    for (int i = 0; i < 7; ++i) {
        // With 2 columns and 3 rows, item 5 is column 5 % 2 = 1, row 5 / 2 = 2, layer 0. Item 6
        // fills no place in the first layer of 2 * 3 and starts the next.
        const glm::vec3 p = pile.CalculatePosition(i);
        EXPECT_FLOAT_EQ(p.x, expected[i].x) << i;
        EXPECT_FLOAT_EQ(p.y, expected[i].y) << i;
        EXPECT_FLOAT_EQ(p.z, expected[i].z) << i;
    }
    pile.MAX_X_ROWS = 0;
    // One column and three rows put item 5 at row 5 % 3 = 2 of layer 5 / 3 = 1.
    const glm::vec3 single = pile.CalculatePosition(5);
    EXPECT_FLOAT_EQ(single.x, 1) << "a zero row is one column, not a division by zero";
    EXPECT_FLOAT_EQ(single.y, 2 + s);
    EXPECT_FLOAT_EQ(single.z, 3 + 2 * s);
}

TEST_F(WoodStackTest, FirstWorldHasNoPile) {
    LaunchInWorld(0);
    EXPECT_FALSE(Pile().HasPickable());
    EXPECT_EQ(Pile().RemovePickable(), nullptr);
    EXPECT_EQ(Flying("PickableWood"), 0);
}

TEST_F(WoodStackTest, WalkingIntoThePileSendsEveryItemToThePlayerOnce) {
    LaunchInWorld(1);
    ASSERT_EQ(Pile().PickableCount(), 40);
    EXPECT_EQ(Pile().StartCount, 40);
    for (const auto& item : Pile().Stack()) {
        EXPECT_TRUE(item->rb->IsKinematic);
        EXPECT_EQ(item->transform().Parent(), &Pile().transform());
    }
    // Spawning the pile stores nothing; only collecting it writes the flag.
    EXPECT_EQ(StoredFlag(), -1);

    StandOn("Pile");
    EXPECT_FALSE(Pile().HasPickable());
    EXPECT_EQ(StoredFlag(), 1);
    // Long enough for all 40 items to land.
    Seconds(6);
    EXPECT_EQ(Res("Wood").Count, 40);
    EXPECT_EQ(Flying("PickableWood"), 0);

    WalkAway();
    StandOn("Pile");
    Seconds(3);
    EXPECT_EQ(Res("Wood").Count, 40) << "an empty pile gives nothing";
}

TEST_F(WoodStackTest, AKillWhileThePileFliesKeepsItsWood) {
    LaunchInWorld(1);
    engine::Prefs::SetInt("Wood_resource", 7);
    // Makes the running game read the 7 just written, so the pile's wood is added to it.
    SaveLoadMgr::OnLoad.Raise();
    StandOn("Pile");
    ASSERT_GT(Flying("PickableWood"), 0);
    EXPECT_EQ(Res("Wood").Count, 7) << "shown as it lands";
    Restart();
    // 7 owned plus the 40 of the pile, although the run ended before they had all landed.
    EXPECT_EQ(Res("Wood").Count, 47) << "the pile is stored as gone, so its wood is stored as the player's";
    EXPECT_FALSE(Pile().HasPickable());
}

TEST_F(WoodStackTest, CollectedPileStaysGoneAfterARestartButTheNextWorldBringsANewOne) {
    LaunchInWorld(1);
    StandOn("Pile");
    Seconds(6);
    Restart();
    EXPECT_TRUE(Pile().alreadySpawned);
    EXPECT_FALSE(Pile().HasPickable());

    Storage::LevelTotal.Set(2);
    CoreEvents::OnNextWorldLoaded.Raise();
    EXPECT_FALSE(Pile().alreadySpawned);
    EXPECT_EQ(StoredFlag(), 0);
    EXPECT_EQ(Pile().PickableCount(), 100);
    EXPECT_EQ(Pile().MAX_X_ROWS, 6);
}

TEST_F(WoodStackTest, UncollectedPileKeepsItsItemsAndTheNextOneStacksAfterThem) {
    LaunchInWorld(1);
    const glm::vec3 first = Pile().Stack()[0]->transform().LocalPosition();
    Storage::LevelTotal.Set(2);
    CoreEvents::OnNextWorldLoaded.Raise();
    // The 40 items left over plus the 100 of the new world.
    EXPECT_EQ(Pile().PickableCount(), 140);
    EXPECT_EQ(Pile().Stack()[0]->transform().LocalPosition(), first);
    // Item 40 is placed by the new 6 by 6 grid: column 40 % 6 = 4, row 0, layer 40 / 36 = 1. The
    // items already there keep the places the smaller grid gave them.
    EXPECT_EQ(Pile().Stack()[40]->transform().LocalPosition(), Pile().CalculatePosition(40));
}

// A pile beyond the cap, and one left over from the world before, are counted rather than spawned
// whole; collected, their items still pay every log, and a kill while they fly keeps it.
TEST_F(WoodStackTest, ABigPileIsCappedAndStillPaysEveryLog) {
    LaunchInWorld(99);
    EXPECT_EQ(Pile().PickableCount(), WoodStack::MAX_ITEMS);
    // 100 + 99 * 40 = 4060 logs, more than there are items, so single items stand for several
    // logs.
    EXPECT_EQ(Pile().Wood(), 4060);
    Storage::LevelTotal.Set(100);
    CoreEvents::OnNextWorldLoaded.Raise();
    EXPECT_EQ(Pile().PickableCount(), WoodStack::MAX_ITEMS) << "the uncollected pile is not stacked whole";
    EXPECT_EQ(Pile().Wood(), 4060 + 4100);

    StandOn("Pile");
    EXPECT_FALSE(Pile().HasPickable());
    EXPECT_EQ(Pile().Wood(), 0);
    // Restarted straight after the pickup, so the 4060 + 4100 = 8160 logs must have been stored
    // when the items set off.
    Restart();
    EXPECT_EQ(Res("Wood").Count, 8160);
    EXPECT_FALSE(Pile().HasPickable());
}

}  // namespace
