/*
 * Checks how upgrades are priced, bought, stored, restored and reset, and how a panel shows them.
 * A purchase takes coins, raises the level and writes both to the preference store; a load reads
 * the level back, and the next world returns it to zero. One fixture makes upgrades on a known
 * price line, and a second adds a view whose labels and faces are read. No test here runs a frame,
 * so each effect has to be in place when the call that causes it returns.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/game_object.h"
#include "engine/prefs/prefs.h"
#include "engine/ui/text.h"
#include "game/core/core_events.h"
#include "game/core/save_load_mgr.h"
#include "game/economy/station_test_world.h"
#include "game/economy/upgrade_data.h"
#include "game/economy/upgrade_data_view.h"
#include "game/world/level.h"

namespace {

using engine::AnimationCurve;
using station_test::StationWorld;

class Upgrades : public StationWorld {
protected:
    // Price 10 at level 0 rising to 60 at level 5, where the upgrade is maxed; value 1 to 2.
    UpgradeData* Priced(int32_t id = 0) {
        // Level n costs 10 + 10n and is worth 1 + 0.2n, so level 1 costs 20 and gives 1.2. The id
        // becomes part of the key in the store, so two upgrades in one test need different ids or
        // they would share one stored level.
        return MakeUpgrade("Capacity", AnimationCurve::Linear(0, 10, 5, 60),
                           AnimationCurve::Linear(0, 1, 5, 2), coin, id);
    }
};

TEST_F(Upgrades, PricesFollowTheCurveRoundedUpUntilTheSecondKeyMaxesIt) {
    UpgradeData* data = Priced(3);
    int lastRaised = 0;
    engine::Subscription s = data->OnLastUpgrade.Subscribe([&] { ++lastRaised; });
    coin->Count = 1000;
    std::vector<int32_t> paid;
    // The five levels cost 150 of the 1000 coins together, so the sixth attempt fails because of
    // the maximum and not for lack of money.
    for (int i = 0; i < 6; ++i) {
        const int32_t before = coin->Count;
        data->TryBuy();
        // Measures what was really charged instead of asking Cost(), so a refused purchase shows
        // up as 0.
        paid.push_back(before - coin->Count);
    }
    EXPECT_EQ(paid, (std::vector<int32_t>{10, 20, 30, 40, 50, 0})) << "the sixth purchase is refused";
    EXPECT_EQ(data->upgradeCount, 5);
    EXPECT_EQ(data->Cost(), 60);
    EXPECT_TRUE(data->IsLastUpgrade);
    EXPECT_EQ(lastRaised, 1);
    EXPECT_FLOAT_EQ(data->Value(), 2.0f);
    EXPECT_EQ(engine::Prefs::GetInt("UpgradeData+3", -1), 5);

    // Between keys the price is rounded up, never down.
    UpgradeData* odd =
        MakeUpgrade("Odd", AnimationCurve::Linear(0, 10, 3, 20), AnimationCurve::Linear(0, 1, 3, 2), coin);
    // The first purchase costs 10 and moves to level 1, a third of the way from 10 to 20.
    odd->TryBuy();
    EXPECT_EQ(odd->Cost(), 14) << "13.33 rounds up";
}

TEST_F(Upgrades, APurchaseStoresThePriceWithTheLevelAtOnce) {
    UpgradeData* data = Priced(2);
    coin->Count = 35;
    // Puts 35 in the store first. Nothing calls Save after the purchases, so finding 5 there shows
    // that the purchase wrote the count itself.
    coin->Save();
    data->TryBuy();
    data->TryBuy();
    EXPECT_EQ(coin->Count, 5) << "10, then 20";
    EXPECT_EQ(engine::Prefs::GetInt(coin->Key(), -1), 5);
    EXPECT_EQ(engine::Prefs::GetInt(data->Key(), -1), 2);
}

TEST_F(Upgrades, APurchaseThePlayerCannotAffordChangesNothing) {
    UpgradeData* data = Priced();
    int bought = 0;
    engine::Subscription s = data->OnUpgradeBought.Subscribe([&] { ++bought; });
    // One coin below the price of level 0, the nearest count that must still be refused.
    coin->Count = 9;
    data->TryBuy();
    EXPECT_EQ(coin->Count, 9);
    EXPECT_EQ(data->upgradeCount, 0);
    EXPECT_EQ(bought, 0);
    // The missing key shows that neither creating the upgrade nor refusing a purchase writes a
    // level.
    EXPECT_FALSE(engine::Prefs::HasKey("UpgradeData+0"));
    coin->Count = 10;
    data->TryBuy();
    EXPECT_EQ(coin->Count, 0) << "exactly the price is enough";
    EXPECT_EQ(bought, 1);
}

TEST_F(Upgrades, EveryLoadRestoresTheLevelAndTheMaxedStateAndTellsTheListeners) {
    // Stored before the upgrade is made, because the level is read while the object wakes.
    engine::Prefs::SetInt("UpgradeData+0", 5);
    UpgradeData* data = Priced();
    EXPECT_EQ(data->upgradeCount, 5);
    EXPECT_TRUE(data->IsLastUpgrade) << "derived from the stored level at creation";

    std::vector<std::string> heard;
    engine::Subscription a = data->OnLoad.Subscribe([&] { heard.push_back("load"); });
    engine::Subscription b = data->OnUpgradeBought.Subscribe([&] { heard.push_back("bought"); });
    // The listeners were added after creation, so they hear this load alone. The stored level
    // changes underneath the upgrade, from 5 to 2, to show that a later load reads the store
    // again.
    engine::Prefs::SetInt("UpgradeData+0", 2);
    SaveLoadMgr::OnLoad.Raise();
    EXPECT_EQ(heard, (std::vector<std::string>{"load", "bought"}));
    EXPECT_EQ(data->upgradeCount, 2);
}

TEST_F(Upgrades, TheNextWorldStartsAgainAtLevelZeroUnlessResetIsDisabled) {
    UpgradeData* reset = Priced(0);
    // A different id keeps its stored level apart from the one that is reset.
    UpgradeData* kept = Priced(1);
    kept->DisableReset = true;
    coin->Count = 1000;
    // Both upgrades reach level 5 for 150 coins each, which leaves 700 of the 1000 for the
    // purchase after the reset.
    for (int i = 0; i < 5; ++i) {
        reset->TryBuy();
        kept->TryBuy();
    }
    ASSERT_TRUE(reset->IsLastUpgrade);
    int resets = 0;
    engine::Subscription s = reset->OnResetState.Subscribe([&] { ++resets; });

    CoreEvents::OnNextWorldLoaded.Raise();

    EXPECT_EQ(reset->upgradeCount, 0);
    EXPECT_FALSE(reset->IsLastUpgrade);
    // The fallback of -1 tells a stored zero from a key that was deleted or not written.
    EXPECT_EQ(engine::Prefs::GetInt("UpgradeData+0", -1), 0);
    EXPECT_EQ(resets, 1);
    reset->TryBuy();
    EXPECT_EQ(reset->upgradeCount, 1) << "buyable again";
    EXPECT_EQ(kept->upgradeCount, 5);
    EXPECT_TRUE(kept->IsLastUpgrade);
}

TEST_F(Upgrades, ContentThatWouldSellForNothingOrReadPastTheCurveIsRefused) {
    struct Case {
        const char* name;
        AnimationCurve cost;
        AnimationCurve value;
        bool paying;
    };
    // Each row breaks one thing: a price with a single key has no second key to end at, an empty
    // curve has no price or value, and the last row has no resource to pay with.
    const Case cases[] = {
        {"OneKeyPrice", AnimationCurve::Constant(10), AnimationCurve::Linear(0, 1, 5, 2), true},
        {"NoPrice", AnimationCurve(), AnimationCurve::Linear(0, 1, 5, 2), true},
        {"NoValue", AnimationCurve::Linear(0, 10, 5, 60), AnimationCurve(), true},
        {"NoResource", AnimationCurve::Linear(0, 10, 5, 60), AnimationCurve::Linear(0, 1, 5, 2), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Without this, the warning of the case before would satisfy the checks below.
        log.Clear();
        // Enough for the starting price of 10 in the rows that have one, so a refusal cannot come
        // from too few coins.
        coin->Count = 100;
        UpgradeData* data = MakeUpgrade(c.name, c.cost, c.value, c.paying ? coin : nullptr);
        EXPECT_TRUE(log.Contains("Content warning")) << "logged";
        EXPECT_TRUE(log.Contains(c.name)) << "names the object";
        data->TryBuy();
        EXPECT_EQ(coin->Count, 100);
        EXPECT_EQ(data->upgradeCount, 0);
        EXPECT_TRUE(data->IsLastUpgrade);
        CoreEvents::OnNextWorldLoaded.Raise();
        EXPECT_TRUE(data->IsLastUpgrade) << "a reset does not make it buyable";
    }
}

class UpgradePanel : public Upgrades {
protected:
    // Builds the whole panel unwoken, fills in the references of the view and only then wakes the
    // root with its children, so the view finds its upgrade and labels set when it starts.
    UpgradeDataView* MakeView(UpgradeData* data) {
        engine::GameObject* root = Unbuilt("Panel");
        auto label = [&](const char* name) {
            engine::GameObject* g = Unbuilt(name, &root->transform());
            g->AddComponent<engine::Text>();
            return g;
        };
        auto* view = root->AddComponent<UpgradeDataView>();
        enabledFace = Unbuilt("Enabled", &root->transform());
        disabledFace = Unbuilt("Disabled", &root->transform());
        cost = label("Cost");
        value = label("Value");
        disabledCost = label("DisabledCost");
        disabledValue = label("DisabledValue");
        view->EnabledButton = enabledFace;
        view->DisabledButton = disabledFace;
        view->CostText = cost->GetComponent<engine::Text>();
        view->ValueText = value->GetComponent<engine::Text>();
        view->DisabledCostText = disabledCost->GetComponent<engine::Text>();
        view->DisabledValueText = disabledValue->GetComponent<engine::Text>();
        view->UpgradeData = data;
        Wake(root);
        return view;
    }
    // Refilled by each MakeView call, so a second panel in one test would replace the first one
    // here.
    engine::GameObject *enabledFace = nullptr, *disabledFace = nullptr;
    engine::GameObject *cost = nullptr, *value = nullptr, *disabledCost = nullptr, *disabledValue = nullptr;
};

TEST_F(UpgradePanel, TheFaceFollowsTheResourceCountAtOnce) {
    coin->Count = 9;
    UpgradeData* data = MakeUpgrade("Speed", AnimationCurve::Linear(0, 10, 5, 60),
                                    AnimationCurve::Linear(0, 1.5f, 5, 3), coin);
    MakeView(data);
    EXPECT_FALSE(enabledFace->ActiveSelf());
    EXPECT_TRUE(disabledFace->ActiveSelf());
    EXPECT_EQ(Label(disabledCost), "10");
    EXPECT_EQ(Label(disabledValue), "1.5");

    // Goes through Add instead of assigning Count, as the panel has to hear of the change. The
    // tenth coin meets the price exactly and switches the face.
    coin->Add(1);
    EXPECT_TRUE(enabledFace->ActiveSelf());
    EXPECT_FALSE(disabledFace->ActiveSelf());
    EXPECT_EQ(Label(cost), "10");
    EXPECT_EQ(Label(value), "1.5");
}

TEST_F(UpgradePanel, TheBuyButtonBuysAndAMaxedUpgradeReadsMax) {
    coin->Count = 1000;
    UpgradeData* data = Priced();
    UpgradeDataView* view = MakeView(data);
    view->OnBuyButtonClicked();
    EXPECT_EQ(data->upgradeCount, 1);
    EXPECT_EQ(Label(cost), "20");
    EXPECT_EQ(Label(value), "1.2");
    // Four more purchases reach level 5 and leave 850 coins, so the disabled face is due to the
    // maximum alone.
    for (int i = 0; i < 4; ++i) view->OnBuyButtonClicked();
    EXPECT_EQ(Label(cost), "Max");
    EXPECT_EQ(Label(disabledCost), "Max");
    EXPECT_TRUE(disabledFace->ActiveSelf()) << "nothing left to buy, however rich";
    EXPECT_EQ(Label(value), "2");

    // The reset has to refresh the panel too: the price reads 10 again, and the 850 coins left
    // make it buyable.
    CoreEvents::OnNextWorldLoaded.Raise();
    EXPECT_EQ(Label(cost), "10");
    EXPECT_TRUE(enabledFace->ActiveSelf());
}

TEST_F(UpgradePanel, ValuesReadAsWholeNumbersOrShortDecimalsWithTheirUnit) {
    UpgradeDataView* view = MakeView(Priced());
    struct Case {
        float value;
        const char* unit;
        const char* text;
    };
    // At most two decimals are kept and trailing zeros dropped: 1.996 rounds to 2.00 and reads 2,
    // while 1.2345 reads 1.23. A unit follows after a space, and an empty unit adds no space.
    const Case cases[] = {
        {20.0f, "", "20"},    {2.5f, "s", "2.5 s"}, {0.75f, "s", "0.75 s"},   {1.996f, "", "2"},
        {15.0f, "s", "15 s"}, {0.004f, "", "0"},    {1.2345f, "x", "1.23 x"},
    };
    for (const Case& c : cases) {
        view->Unit = c.unit;
        EXPECT_EQ(view->FormatValue(c.value), c.text);
    }
}

}  // namespace
