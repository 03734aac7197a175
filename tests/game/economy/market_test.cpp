/*
 * Sells goods through a live MarketUI and checks the counts, the coins, the stored values and the
 * look of the trade rows. SetUp launches the economy fixture, adds Iron and Crystal to the
 * catalogue, creates the market and counts wood sales through an event subscription. The tests
 * then set counts directly, call the click handlers the buttons would call, and read back the
 * resources that market and rows share. Rows react to two kinds of signal: changes of a resource's
 * count and world events raised by the test.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/content/content.h"
#include "engine/core/game_object.h"
#include "engine/ui/text.h"
#include "game/core/const.h"
#include "game/core/core_events.h"
#include "game/core/storage.h"
#include "game/economy/economy_fixture.h"
#include "game/economy/market_trade_view.h"
#include "game/economy/market_ui.h"
#include "game/economy/resource_mgr.h"
#include "game/shared/resource.h"
#include "game/world/level.h"

namespace {

using economy_test::EconomyFixture;

class MarketTest : public EconomyFixture {
protected:
    void SetUp() override {
        // Launch has to run first, because the lines below use the running scene and the
        // ResourceMgr instance.
        Launch();
        // The fixture's world trades in wood and mineral only; the market sells four goods.
        for (const char* good : {"Iron", "Crystal"})
            ResourceMgr::Instance()->AllResources.push_back(
                &engine::Content::Current().LoadAsset<Resource>(good));
        market = run->ActiveScene().CreateObject("Market")->AddComponent<MarketUI>();
        // The handler captures this, so its subscription is kept in a member beside the counter it
        // raises.
        woodSold = MarketUI::WoodSoldEvent.Subscribe([this] { ++woodSales; });
    }

    // A row whose two faces start as the scene built them: lit.
    MarketTradeView& Row(const char* resource, int levelActivation) {
        engine::GameObject* g = run->ActiveScene().CreateObject(std::string("Row ") + resource);
        // The object stays inactive while its fields are filled in, so the view first becomes
        // active with its resource, stage and both faces in place.
        g->SetActive(false);
        engine::GameObject* on = run->ActiveScene().CreateObject("On", &g->transform());
        engine::GameObject* off = run->ActiveScene().CreateObject("Off", &g->transform());
        off->SetActive(false);
        auto* row = g->AddComponent<MarketTradeView>();
        row->Resource = &Res(resource);
        row->LevelActivation = levelActivation;
        row->EnabledButton = on;
        row->DisabledButton = off;
        g->SetActive(true);
        Frames(1);
        return *row;
    }

    MarketUI* market = nullptr;
    engine::Subscription woodSold;
    int woodSales = 0;
    economy_test::StagesOpened stages;
};

// A sale is all or nothing in lots of ten. With 25 in store three clicks give 25, 15, 5 and the
// third is refused, so the coins are twice the price: 30 for iron, 80 for crystal. A count of 9
// shows the refusal just under the limit.
TEST_F(MarketTest, EachSaleTakesTenOfAGoodForItsFixedPrice) {
    struct Case {
        const char* good;
        void (*sell)(MarketUI&);
        int coins;
        int woodSales;
    };
    const Case cases[] = {{"Wood", [](MarketUI& m) { m.OnSellWoodClicked(); }, 2, 1},
                          {"Mineral", [](MarketUI& m) { m.OnSellMineralClicked(); }, 6, 0},
                          {"Iron", [](MarketUI& m) { m.OnSellIronClicked(); }, 15, 0},
                          {"Crystal", [](MarketUI& m) { m.OnSellCrystalClicked(); }, 40, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.good);
        Res("Coin").Count = 0;
        // The counter is shared by all the cases, so the wood sales of the first would otherwise
        // show up in the later ones.
        woodSales = 0;
        Res(c.good).Count = 9;
        c.sell(*market);
        EXPECT_EQ(Res(c.good).Count, 9) << "nine is not enough for a trade";
        EXPECT_EQ(Res("Coin").Count, 0);
        Res(c.good).Count = 25;
        c.sell(*market);
        c.sell(*market);
        c.sell(*market);
        EXPECT_EQ(Res(c.good).Count, 5);
        EXPECT_EQ(Res("Coin").Count, 2 * c.coins);
        EXPECT_EQ(woodSales, 2 * c.woodSales) << "only wood sales are announced";
    }
}

// Reads the stored values rather than the counts in memory, with no save between the sale and the
// check. The sale itself must therefore store both sides: 25 - 10 = 15 goods, and 102 coins for
// wood or 106 for mineral.
TEST_F(MarketTest, ASaleSurvivesAKillRightAfterIt) {
    struct Case {
        const char* good;
        void (*sell)(MarketUI&);
        int coins;
    };
    const Case cases[] = {{"Wood", [](MarketUI& m) { m.OnSellWoodClicked(); }, 2},
                          {"Mineral", [](MarketUI& m) { m.OnSellMineralClicked(); }, 6}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.good);
        Res("Coin").Count = 100;
        Res(c.good).Count = 25;
        // Both counts are stored up front, so the expected values can only come from a write made
        // by the sale.
        Res("Coin").Save();
        Res(c.good).Save();
        c.sell(*market);
        EXPECT_EQ(engine::Prefs::GetInt(Res(c.good).Key(), -1), 15) << "the goods sold";
        EXPECT_EQ(engine::Prefs::GetInt(Res("Coin").Key(), -1), 100 + c.coins) << "the coins earned";
    }
}

TEST_F(MarketTest, RowsWaitForTheirStageAndFollowTheCount) {
    Res("Iron").Count = 0;
    MarketTradeView& now = Row("Iron", 0);
    MarketTradeView& later = Row("Wood", 3);
    EXPECT_TRUE(now.gameObject().ActiveSelf());
    EXPECT_FALSE(later.gameObject().ActiveSelf());
    EXPECT_FALSE(now.EnabledButton->ActiveSelf()) << "lit with none of the good, before any count changed";
    EXPECT_TRUE(now.DisabledButton->ActiveSelf());
    // 0 + 4 stays under a lot of ten and the row remains dark; 4 + 6 reaches exactly ten, which is
    // enough to light it.
    Res("Iron").Add(4);
    EXPECT_FALSE(now.EnabledButton->ActiveSelf());
    EXPECT_TRUE(now.DisabledButton->ActiveSelf());
    Res("Iron").Add(6);
    EXPECT_TRUE(now.EnabledButton->ActiveSelf());
    EXPECT_FALSE(now.DisabledButton->ActiveSelf());
    // Changing the stage count alone is not what the test relies on; the hidden row looks again
    // when the world-loaded event is raised.
    stages.count = 3;
    CoreEvents::OnWorldLoaded.Raise();
    EXPECT_TRUE(later.gameObject().ActiveSelf());
}

// The world's market-pay curve raises what a trade brings, and the rows say so when the world moves on.
TEST_F(MarketTest, ALaterWorldPaysMoreAndItsRowsShowThePay) {
    engine::Content::Current().LoadAsset<Tarvex::Constants::Const>("Const");
    MarketTradeView& row = Row("Wood", 0);
    engine::GameObject* label = run->ActiveScene().CreateObject("Price", &row.transform());
    row.PriceTexts = {label->AddComponent<engine::Text>()};
    // The label was attached after Row() had already activated the view, so the text has to be
    // refreshed by hand this once.
    row.UpdateUI();
    EXPECT_EQ(row.PriceTexts[0]->text(), "2") << "the first world pays the base rate";
    Storage::LevelTotal.Set(4);
    CoreEvents::OnNextWorldLoaded.Raise();
    const int32_t pay = MarketUI::PayFor("Wood", 4);
    EXPECT_EQ(pay, 5) << "two coins grown two and a half times";
    EXPECT_EQ(row.PriceTexts[0]->text(), std::to_string(pay));
    // Ten wood is exactly one sale, and starting from zero coins makes the coin count equal to the
    // pay: 2 * 2.5 = 5.
    Res("Coin").Count = 0;
    Res("Wood").Count = 10;
    market->OnSellWoodClicked();
    EXPECT_EQ(Res("Coin").Count, pay) << "the sale pays what the row shows";
    EXPECT_EQ(MarketUI::PayFor("Gold", 4), 0) << "a good the market does not buy";
}

}  // namespace
