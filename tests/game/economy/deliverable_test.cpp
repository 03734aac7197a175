/*
 * Follows wood from the player to a building site and checks resource count, cost, label and
 * stored preferences along the way. Wood is deducted when an item sets off, but CostLeft falls
 * only when it lands; AnimationCostLeft covers what has not been sent yet, so the two differ by
 * what is in the air. A site finishes when CostLeft reaches 0. Costs that a test wants loaded have
 * to be stored before the launch, and a restart keeps only what was saved.
 */
#include "game/economy/deliverable.h"

#include <algorithm>
#include <vector>

#include <gtest/gtest.h>

#include "engine/platform/haptics.h"
#include "engine/ui/text.h"
#include "game/economy/economy_fixture.h"
#include "game/shared/game_pool.h"
#include "game/world/level.h"

namespace {

using economy_test::EconomyFixture;

class DeliverableTest : public EconomyFixture {
protected:
    // The default of -999 marks a key that was never stored, which cannot be mistaken for a cost.
    int Stored(int id) { return engine::Prefs::GetInt(Deliverable::KeyFor(id), -999); }
    std::string Label(const std::string& site) { return Site(site).ResourceText->text(); }
    bool Built(const std::string& site) { return Find(site + "/Building")->ActiveSelf(); }
    static int MediumImpacts() {
        return int(std::ranges::count_if(engine::Haptics::Requests(), [](const engine::HapticRequest& r) {
            return r.preset == engine::HapticPreset::MediumImpact;
        }));
    }
};

TEST_F(DeliverableTest, BatchShrinksWithWhatIsStillOwed) {
    // The pairs sit on both sides of each step. A step belongs to the lower range: 1001 left gives
    // a batch of 50, 1000 gives 20.
    const std::pair<int, int> cases[] = {
        {5000, 100}, {1501, 100}, {1500, 50}, {1001, 50}, {1000, 20}, {501, 20}, {500, 12}, {401, 12},
        {400, 8},    {301, 8},    {300, 5},   {201, 5},   {200, 3},   {101, 3},  {100, 1},  {1, 1},
    };
    for (auto [left, batch] : cases) EXPECT_EQ(Deliverable::BatchSize(left), batch) << "cost left " << left;
}

TEST_F(DeliverableTest, PayIntervalIsOneOverTheFullCostAtMostAJiffy) {
    // One over 10 would be 0.1 s, so the cap of 0.05 s applies; from 20 upwards the division
    // decides, as with 1 / 40 = 0.025. A cost of 0 must give the cap as well, not a division by
    // zero.
    const std::pair<int, float> cases[] = {
        {0, 0.05f}, {10, 0.05f}, {20, 0.05f}, {40, 0.025f}, {1000, 0.001f}};
    for (auto [cost, interval] : cases) EXPECT_FLOAT_EQ(Deliverable::PayInterval(cost), interval) << cost;
}

TEST_F(DeliverableTest, SmallSiteTakesOneItemEveryTwentiethOfASecondThenFinishesOnce) {
    Launch();
    Res("Wood").Count = 100;
    int finished = 0;
    auto counted = Site("Small").OnFinished.AddListener([&] { ++finished; });
    EXPECT_FALSE(Built("Small"));

    StandOn("Small");
    std::vector<int> taken;
    for (int i = 0; i < 30; ++i) {
        // Sampled before the frame runs, so entries 2 and 29 lie 27 frames apart, and one item in
        // three frames makes 9.
        taken.push_back(100 - Res("Wood").Count);
        Frames(1);
    }
    // A wait of 0.05 s is three frames: one item leaves every third frame.
    EXPECT_EQ(taken[29] - taken[2], 9);
    // No frame may take more than one item, which is the batch size for a cost of 100 or less.
    for (size_t i = 1; i < taken.size(); ++i) EXPECT_LE(taken[i] - taken[i - 1], 1);
    EXPECT_EQ(Site("Small").Cost.CostLeft, 10) << "nothing lands before its flight is over";
    EXPECT_EQ(Flying("PickableWood"), 10);

    Seconds(1.5f);
    EXPECT_EQ(Res("Wood").Count, 90);
    EXPECT_EQ(Site("Small").Cost.CostLeft, 0);
    EXPECT_EQ(Flying("PickableWood"), 0) << "landed items go back to the pool";
    EXPECT_TRUE(Built("Small"));
    EXPECT_FALSE(Find("Small/Sign")->ActiveSelf());
    EXPECT_EQ(Label("Small"), "0");
    EXPECT_EQ(Stored(1), 0);
    EXPECT_EQ(engine::Prefs::GetInt("Wood_resource", -1), 90);

    Seconds(2);
    EXPECT_EQ(finished, 1) << "a paid site refuses every later batch";
    EXPECT_EQ(Res("Wood").Count, 90);
}

TEST_F(DeliverableTest, LargeSiteSendsTwentyAFrameUntilAllIsOnItsWay) {
    Launch();
    Res("Wood").Count = 5000;
    StandOn("Large");
    const int before = Res("Wood").Count;
    Frames(10);
    EXPECT_EQ(before - Res("Wood").Count, 200) << "one batch of 20 per frame";
    // The batch size follows CostLeft, which stays at 1000 until the first landing, so batches
    // remain at 20. All 1000 are sent in 50 frames, and 10 frames plus 0.8 s is about 58.
    Seconds(0.8f);
    const Deliverable& site = Site("Large");
    EXPECT_EQ(Res("Wood").Count, 4000) << "the in-flight cost caps the last batch";
    EXPECT_EQ(site.Cost.CostLeft, 1000);
    EXPECT_EQ(site.Cost.AnimationCostLeft, 0);
    Seconds(1.5f);
    EXPECT_EQ(site.Cost.CostLeft, 0);
    EXPECT_EQ(Res("Wood").Count, 4000);
}

TEST_F(DeliverableTest, BatchThePlayerCannotAffordIsRefusedWhole) {
    engine::Prefs::SetInt("DeliverableCostLeft2", 150);
    Launch(false);
    engine::Prefs::SetInt("DeliverableCostLeft1", 10);
    Res("Wood").Count = 2;
    StandOn("Large");
    Seconds(1);
    EXPECT_EQ(Res("Wood").Count, 2) << "the batch at 150 left is 3";
    EXPECT_EQ(Flying("PickableWood"), 0);
    // Three is exactly one batch at 150 left. It is taken whole and leaves 147, where the next
    // batch is 3 again and the empty stock refuses it.
    Res("Wood").Count = 3;
    Seconds(2);
    EXPECT_EQ(Res("Wood").Count, 0);
    EXPECT_EQ(Site("Large").Cost.CostLeft, 147);
}

TEST_F(DeliverableTest, OnlyAStandingPlayerPays) {
    Launch();
    Res("Wood").Count = 100;
    StandOn("Small");
    player->IsStanding = false;
    Seconds(1);
    EXPECT_EQ(Res("Wood").Count, 100);
    player->IsStanding = true;
    // Four pay intervals of 0.05 s, enough for at least one item to leave.
    Seconds(0.2f);
    EXPECT_LT(Res("Wood").Count, 100);
}

TEST_F(DeliverableTest, LabelShowsCostLeftOrPaidOverFull) {
    engine::Prefs::SetInt("DeliverableCostLeft1", 7);
    engine::Prefs::SetInt("DeliverableCostLeft2", 1000);
    engine::Prefs::SetInt("DeliverableCostLeft3", 15);
    Launch(false);
    EXPECT_EQ(Label("Small"), "7");
    // This site counts up: 40 in full with 15 left shows 25 paid.
    EXPECT_EQ(Label("Counted"), "25 / 40");
    EXPECT_EQ(Label("Large"), "1000");
}

TEST_F(DeliverableTest, SiteWithNothingLeftIsBuiltAtLoadWithoutVibration) {
    struct Case {
        const char* what;
        bool stored;
        int value;
    };
    // A missing key and a negative value both count as nothing left, the same as a stored 0.
    const Case cases[] = {{"stored 0", true, 0}, {"absent", false, 0}, {"below 0", true, -4}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The old run ends before the preferences are wiped, so nothing it may save on its way out
        // reaches the next case.
        run.reset();
        engine::Prefs::DeleteAll();
        if (c.stored) engine::Prefs::SetInt("DeliverableCostLeft1", c.value);
        // Cleared before the restart, so an impact during loading would be counted.
        engine::Haptics::Reset();
        Restart();
        EXPECT_TRUE(Built("Small"));
        EXPECT_TRUE(Site("Small").IsFinished());
        EXPECT_EQ(MediumImpacts(), 0);
        Res("Wood").Count = 50;
        StandOn("Small");
        Seconds(1);
        EXPECT_EQ(Res("Wood").Count, 50) << "a built site takes nothing";
    }
}

TEST_F(DeliverableTest, FinishingVibratesOnceAndSavesTheResourcesTaken) {
    Launch();
    engine::Haptics::Reset();
    Res("Wood").Count = 10;
    StandOn("Small");
    Seconds(2);
    EXPECT_EQ(MediumImpacts(), 1);
    EXPECT_EQ(engine::Prefs::GetInt("Wood_resource", -1), 0);
}

TEST_F(DeliverableTest, QuittingMidPaymentNeverAsksAgainForWoodPaid) {
    struct Case {
        const char* what;
        float standing;  // seconds on the site before the game dies
        bool walkAway;
    };
    const Case cases[] = {
        {"items still in the air", 0.2f, false},
        {"some landed", 1.2f, false},
        {"left the site first", 1.2f, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        run.reset();
        engine::Prefs::DeleteAll();
        Launch();
        Res("Wood").Count = 100;
        // Saves the 100 as a baseline, so the restarted game has a known amount to continue from.
        Res("Wood").Save();
        StandOn("Small");
        Seconds(c.standing);
        if (c.walkAway) WalkAway();
        ASSERT_GT(100 - Res("Wood").Count, 0);

        Restart();  // nothing more is saved: the process is killed
        const int wood = Res("Wood").Count;
        const int left = Site("Small").Cost.CostLeft;
        // Each item paid lowers wood and cost by one, so their difference stays 100 - 10 = 90.
        // With four paid, 96 and 6 must come back.
        EXPECT_EQ(wood - left, 90) << "no wood lost or handed back";
        // The difference would also be 90 if the whole payment had been forgotten, 100 and 10, so
        // this shows that it was really saved.
        EXPECT_LT(left, 10);
        EXPECT_EQ(Label("Small"), std::to_string(left));

        StandOn("Small");
        Seconds(2);
        EXPECT_TRUE(Built("Small"));
        EXPECT_EQ(Res("Wood").Count, 90) << "exactly the full cost was paid over both runs";
    }
}

TEST_F(DeliverableTest, ItemsInFlightLandAfterThePlayerLeaves) {
    Launch();
    Res("Wood").Count = 100;
    StandOn("Small");
    Seconds(0.2f);
    WalkAway();
    const int paid = 100 - Res("Wood").Count;
    // Items still in the air already count as paid in the stored cost. With four sent, 6 is stored
    // even though CostLeft has yet to drop.
    EXPECT_EQ(Stored(1), 10 - paid) << "leaving saves";
    Seconds(2);
    // Once the flights are over, CostLeft has come down to the value that was stored on leaving.
    EXPECT_EQ(Site("Small").Cost.CostLeft, 10 - paid);
    EXPECT_EQ(Res("Wood").Count, 100 - paid);
}

TEST_F(DeliverableTest, NothingRunsAgainstASiteGoneOrAnItemPooledInFlight) {
    Launch();
    Res("Wood").Count = 100;
    StandOn("Large");
    Seconds(0.3f);
    ASSERT_GT(Flying("PickableWood"), 0);
    engine::Destroy(Find("Large"));
    Seconds(2);
    EXPECT_EQ(Flying("PickableWood"), 0) << "orphaned items still end and go back";

    StandOn("Small");
    Seconds(0.3f);
    // Read before the items are despawned by hand: a flight that still reported its landing
    // afterwards would push CostLeft below this.
    const int left = Site("Small").Cost.CostLeft;
    for (Pickable* p : run->ActiveScene().FindObjectsOfType<Pickable>())
        GamePool::Instance()->Despawn(&p->gameObject());
    // Copies handed out again fly for their new receiver only.
    WalkAway();
    Seconds(2);
    EXPECT_EQ(Site("Small").Cost.CostLeft, left);
}

TEST_F(DeliverableTest, ResetReturnsToStartingCostUnlessInflationIsOff) {
    engine::Prefs::SetInt("DeliverableCostLeft1", 0);
    engine::Prefs::SetInt("DeliverableCostLeft2", 1000);
    engine::Prefs::SetInt("DeliverableCostLeft3", 15);
    Launch(false);
    Site("Small").ResetState(false);
    // With false this site keeps its 15 and with true it goes back to 40, while Small returns to
    // its starting 10 either way.
    Site("Counted").ResetState(false);
    EXPECT_EQ(Stored(1), 10);
    EXPECT_EQ(Label("Small"), "10");
    EXPECT_EQ(Stored(3), 15);
    Site("Counted").ResetState(true);
    EXPECT_EQ(Stored(3), 40);
    EXPECT_EQ(Label("Counted"), "0 / 40");

    Res("Wood").Count = 10;
    StandOn("Small");
    Seconds(2);
    EXPECT_EQ(Site("Small").Cost.CostLeft, 0) << "a reset site can be paid again";

    // Items of the old cost still in the air when the site resets do not pay the new one.
    Site("Small").ResetState(true);
    Res("Wood").Count = 10;
    WalkAway();
    StandOn("Small");
    Seconds(0.2f);
    WalkAway();
    // The items sent in the last 0.2 s are still flying here. If their landings counted, the new
    // cost would end below 10.
    Site("Small").ResetState(true);
    Seconds(2);
    EXPECT_EQ(Site("Small").Cost.CostLeft, 10);
}

TEST_F(DeliverableTest, SiteWithoutAResourceIsRefused) {
    Launch();
    engine::GameObject* g = run->ActiveScene().CreateObject("Broken Site");
    // Switched off while the component is added and on again afterwards, so the site comes alive
    // with its resource still unset.
    g->SetActive(false);
    g->AddComponent<Deliverable>();
    g->SetActive(true);
    EXPECT_TRUE(g->GetComponent<Deliverable>()->IsDisabled);
    // One line has to name both the object and the component, so that whoever reads the log can
    // find the faulty content.
    EXPECT_TRUE(std::ranges::any_of(log.Lines(), [](const std::string& l) {
        return l.find("Broken Site") != std::string::npos && l.find("Deliverable") != std::string::npos;
    }));
}

}  // namespace
