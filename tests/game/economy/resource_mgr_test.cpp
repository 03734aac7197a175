/*
 * Checks how resource counts are loaded, clamped, saved, reset and spent on costs. Most tests
 * launch the economy fixture, change counts through Resource or ResourceMgr, and compare the count
 * in memory with the one in Prefs. The two may differ between saves, so the order matters: values
 * written to Prefs before Launch are loaded by it, while later ones need a load broadcast. The
 * last two tests deal with ResourceCost, which tracks separately what is owed and what has not yet
 * been sent.
 */
#include "game/economy/resource_mgr.h"

#include <algorithm>
#include <limits>
#include <map>
#include <string>

#include <gtest/gtest.h>

#include "game/core/core_events.h"
#include "game/core/save_load_mgr.h"
#include "game/core/storage.h"
#include "game/economy/economy_fixture.h"
#include "game/economy/resource_cost.h"
#include "game/rules/world_gems.h"
#include "game/world/level.h"

namespace {

using economy_test::EconomyFixture;

class ResourceMgrTest : public EconomyFixture {
protected:
    // Reads the store directly, past the count in memory. The default of -999 stands for a key
    // never written, which a stored 0 must not be mistaken for.
    static int Stored(const std::string& name) { return engine::Prefs::GetInt(name + "_resource", -999); }
};

TEST_F(ResourceMgrTest, LoadsStoredCountsAndMissingOnesAsZero) {
    engine::Prefs::SetInt("Wood_resource", 12);
    engine::Prefs::SetInt("Gem_resource", 3);
    Launch();
    EXPECT_EQ(Res("Wood").Count, 12);
    EXPECT_EQ(Res("Gem").Count, 3);
    EXPECT_EQ(Res("Coin").Count, 0);
    EXPECT_EQ(Res("Mineral").Count, 0);
    EXPECT_EQ(ResourceMgr::Get("Iron"), nullptr) << "a kind the catalogue does not list";
}

// Values outside the range are pulled to its nearest end and written back: -40 becomes 0, the
// largest int becomes MAX_COUNT. Each corrected key is logged once, while in-range values such as
// 25 and 1000 are left alone and not logged.
TEST_F(ResourceMgrTest, StoredCountsOutsideTheirRangeAreClampedOnceAndNeverWrap) {
    struct Case {
        const char* key;
        int stored;
        int loaded;
    };
    const Case cases[] = {
        {"Coin_resource", std::numeric_limits<int>::max(), Storage::MAX_COUNT},
        {"Wood_resource", -40, 0},
        {"Gem_resource", std::numeric_limits<int>::min(), 0},
        {"Mineral_resource", 25, 25},
        {"DeliverableCostLeft1", -10, 0},
        {"DeliverableCostLeft2", 1000, 1000},
    };
    // The values must be in the store before the launch, since that is when they are read and
    // clamped.
    for (const Case& c : cases) engine::Prefs::SetInt(c.key, c.stored);
    Launch(false);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        EXPECT_EQ(engine::Prefs::GetInt(c.key, -999), c.loaded) << "stored back clamped";
        EXPECT_EQ(log.Count(c.key), c.loaded != c.stored ? 1 : 0);
    }
    EXPECT_EQ(Res("Coin").Count, Storage::MAX_COUNT);
    EXPECT_EQ(Site("Small").Cost.CostLeft, 0);
    // Arithmetic on counts saturates at the range's ends instead of wrapping.
    Res("Coin").Add(5);
    EXPECT_EQ(Res("Coin").Count, Storage::MAX_COUNT);
    Res("Wood").Add(std::numeric_limits<int>::max());
    EXPECT_EQ(Res("Wood").Count, Storage::MAX_COUNT);
    Res("Gem").Subtract(3);
    EXPECT_EQ(Res("Gem").Count, 0);
}

TEST_F(ResourceMgrTest, SavesEveryTenSecondsAndOnTheSaveBroadcast) {
    Launch();
    Res("Wood").Add(7);
    // 9.5 seconds stays short of the periodic save, and 0.6 more makes 10.1, just past it.
    Seconds(9.5f);
    EXPECT_EQ(Stored("Wood"), -999) << "not before the ten seconds are up";
    Seconds(0.6f);
    EXPECT_EQ(Stored("Wood"), 7);

    Res("Wood").Add(5);
    Res("Coin").Add(2);
    SaveLoadMgr::OnSave.Raise();
    EXPECT_EQ(Stored("Wood"), 12);
    EXPECT_EQ(Stored("Coin"), 2);

    // Written behind the resource's back, so 40 can only reach the count, which is 12 by now,
    // through the load broadcast.
    engine::Prefs::SetInt("Wood_resource", 40);
    SaveLoadMgr::OnLoad.Raise();
    EXPECT_EQ(Res("Wood").Count, 40);
}

// The fixture's catalogue leaves out Iron: its count in memory never saw the store, so nothing
// that saves it may write that count over what is stored.
TEST_F(ResourceMgrTest, AKindOutsideTheCatalogueNeverOverwritesItsStoredCount) {
    engine::Prefs::SetInt("Iron_resource", 30);
    engine::Prefs::SetInt("Wood_resource", 8);
    Launch();
    Resource& iron = engine::Content::Current().LoadAsset<Resource>("Iron");
    // Everything below rests on this: a count that was never loaded isn't a true one and must not
    // replace the stored 30.
    ASSERT_FALSE(iron.Loaded());
    // Adding, saving, spending, granting and the save broadcast are all tried in turn, since any
    // of them might write the count.
    iron.Add(4);
    iron.Save();
    iron.Subtract(1);
    WorldGems::Grant(iron, 2);
    SaveLoadMgr::OnSave.Raise();
    EXPECT_EQ(Stored("Iron"), 30);
    EXPECT_EQ(log.Count("Content warning: Resource Iron: not in ResourceMgr's AllResources"), 1)
        << "one warning however often it is saved";
    Res("Wood").Subtract(3);
    EXPECT_EQ(Stored("Wood"), 5) << "a catalogued kind saves as before";
}

TEST_F(ResourceMgrTest, NextWorldEmptiesEverythingButGems) {
    Launch();
    // Declared ahead of the subscriptions, so it is destroyed after them; their handlers hold a
    // reference to it.
    std::map<std::string, int> notified;
    std::vector<engine::Subscription> subs;
    for (const char* name : {"Wood", "Gem", "Coin", "Mineral"}) {
        // The count is set before subscribing, so that the setup can't be taken for a notification
        // from the reset.
        Res(name).Count = 25;
        subs.push_back(Res(name).OnCountChanged.Subscribe([&notified, name] { ++notified[name]; }));
    }
    CoreEvents::OnNextWorldLoaded.Raise();
    for (const char* name : {"Wood", "Coin", "Mineral"}) {
        EXPECT_EQ(Res(name).Count, 0) << name;
        EXPECT_EQ(Stored(name), 0) << name;
        EXPECT_EQ(notified[name], 1) << name;
    }
    EXPECT_EQ(Res("Gem").Count, 25);
    // Gems keep their 25 and are also stored by the world change, although the test itself never
    // saved them.
    EXPECT_EQ(Stored("Gem"), 25);
    EXPECT_EQ(notified["Gem"], 0);
}

TEST_F(ResourceMgrTest, DeveloperMoneyChangesCoinsOnly) {
    Launch();
    ResourceMgr::Instance()->DebugAdd50Money();
    ResourceMgr::Instance()->DebugAdd50Money();
    ResourceMgr::Instance()->DebugRemove50Money();
    // Two additions and one removal of 50 leave 50, in memory only.
    EXPECT_EQ(Res("Coin").Count, 50);
    EXPECT_EQ(Res("Wood").Count, 0);
    EXPECT_EQ(Stored("Coin"), -999) << "the next save stores it";
}

// A delivery moves two numbers at once, what the player owns and AnimationCostLeft, or neither. In
// the first case 5 owned becomes 0 and 10 unsent becomes 5, while CostLeft stays 10. With 6 owed
// but all of it on its way, 50 wood in hand is still refused, which keeps a cost from being paid
// twice.
TEST_F(ResourceMgrTest, CostDeliveryRefusesWithoutChangingAnything) {
    struct Case {
        const char* what;
        int owned, costLeft, inFlightLeft, amount;
        bool taken;
    };
    const Case cases[] = {
        {"exactly what is owned", 5, 10, 10, 5, true}, {"more than owned", 4, 10, 10, 5, false},
        {"nothing owed", 50, 0, 0, 1, false},          {"all on its way", 50, 6, 0, 1, false},
        {"owed below zero", 50, -2, -2, 1, false},
    };
    Launch();
    Resource& wood = Res("Wood");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        wood.Count = c.owned;
        ResourceCost cost{&wood, 10, c.costLeft, c.inFlightLeft};
        int changes = 0;
        // Subscribed after the count is set, so only a change made by Deliver is counted; a
        // refusal must not notify either.
        auto sub = wood.OnCountChanged.Subscribe([&] { ++changes; });
        EXPECT_EQ(cost.Deliver(c.amount), c.taken);
        EXPECT_EQ(wood.Count, c.taken ? c.owned - c.amount : c.owned);
        EXPECT_EQ(cost.AnimationCostLeft, c.taken ? c.inFlightLeft - c.amount : c.inFlightLeft);
        EXPECT_EQ(cost.CostLeft, c.costLeft) << "the cost left drops only when items land";
        EXPECT_EQ(changes, c.taken ? 1 : 0);
    }
    ResourceCost none;
    EXPECT_FALSE(none.Deliver(1)) << "a cost without a resource is never paid";
}

// The result is the smallest of the amount asked for, CostLeft and AnimationCostLeft: 20 is cut to
// 12 by what is unsent, 5 passes. Raising the unsent part to 40 makes CostLeft the tighter limit,
// so 50 gives 30.
TEST_F(ResourceMgrTest, ValidatedAmountNeverExceedsWhatIsOwed) {
    ResourceCost cost{nullptr, 100, 30, 12};
    EXPECT_EQ(cost.ValidateAmount(20), 12);
    EXPECT_EQ(cost.ValidateAmount(5), 5);
    cost.AnimationCostLeft = 40;
    EXPECT_EQ(cost.ValidateAmount(50), 30);
}

}  // namespace
