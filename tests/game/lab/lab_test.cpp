/*
 * Plays the lab's unlock cycle in a fixture scene: standing in the lab pays wood for a step, the
 * step is pending while the items fly, and it opens when they land. Opening raises the index, sets
 * the next price and either reveals a place with a camera flight or strengthens the player. Price
 * left, pending flag and index live in the preference store, and a restart rebuilds the lab from
 * them. Tests prepare those keys before starting, or restart midway, to reach a given step.
 */
#include <string>

#include <gtest/gtest.h>

#include "engine/core/game_object.h"
#include "engine/physics/collider.h"
#include "engine/prefs/prefs.h"
#include "engine/render/virtual_camera.h"
#include "game/economy/deliverable.h"
#include "game/economy/economy_fixture.h"
#include "game/economy/market_trade_view.h"
#include "game/economy/resource_view.h"
#include "game/lab/lab.h"
#include "game/lab/lab_stages.h"
#include "game/lab/unlock_camera.h"
#include "game/lab/unlockable.h"
#include "game/player/weapon.h"

namespace {

using economy_test::EconomyFixture;

// The lab scene of the fixtures: steps at 10, 16 (15.2 rounded up) and 40 wood; a place behind a
// hedge, an upgrade of the player, a place behind a gate.
class LabCycle : public EconomyFixture {
protected:
    // Looks everything up after the restart, since the objects belong to the scene that was just
    // loaded. Preferences meant for the test have to be set before this call.
    void Start() {
        Restart("Lab");
        lab = Find("World/Lab")->GetComponent<Lab>();
        site = &Site("World/Lab");
        camera = Find("Unlock Camera")->GetComponent<engine::VirtualCamera>();
    }
    // Stands in the lab with enough wood until everything of the current step has left the player.
    void PayCurrentStep() {
        // More than any step costs, the dearest being 40, so payment does not stall for lack of
        // wood.
        Res("Wood").Count = 500;
        StandOn("World/Lab");
        // Gives up silently after 600 frames, so a payment that hangs shows in the caller's next
        // check. The loop ends when the items have left the player, which is before the step
        // opens.
        for (int i = 0; i < 600 && site->Cost.AnimationCostLeft > 0; ++i) Frames(1);
    }
    engine::GameObject* Stage(const char* name) { return Find(std::string("World/Stages/") + name); }
    // The fallback of -99 is not expected by any test, so a key that was not written fails the
    // comparison.
    int Stored(const char* key) { return engine::Prefs::GetInt(key, -99); }

    Lab* lab = nullptr;
    Deliverable* site = nullptr;
    engine::VirtualCamera* camera = nullptr;
};

TEST_F(LabCycle, EachStepIsPaidThenPendingThenOpenedAtThePriceOfTheCurve) {
    Start();
    EXPECT_EQ(UnlockProgress::UnlockIndex(), 0) << "the site's own load, before the lab's, opens nothing";
    EXPECT_EQ(site->Cost.Cost, 10);
    EXPECT_FALSE(Stage("Field")->ActiveSelf());

    PayCurrentStep();
    EXPECT_TRUE(lab->UnlockPending()) << "every item has left the player";
    EXPECT_EQ(Stored(Lab::UNLOCK_PENDING_KEY), 1);
    EXPECT_EQ(Stored(Lab::COST_LEFT_KEY), 10) << "a paid step is stored at its full price";
    EXPECT_EQ(UnlockProgress::UnlockIndex(), 0) << "opened only when the items land";

    ASSERT_TRUE([&] {
        // Allows up to 120 frames for the items to land and stops on the frame that opens the
        // step, so what follows is checked right at the opening.
        for (int i = 0; i < 120 && UnlockProgress::UnlockIndex() == 0; ++i) Frames(1);
        return UnlockProgress::UnlockIndex() == 1;
    }());
    EXPECT_FALSE(lab->UnlockPending());
    EXPECT_EQ(Stored(LabStages::UNLOCK_INDEX_KEY), 1);
    EXPECT_EQ(Stored(Lab::UNLOCK_PENDING_KEY), 0);
    EXPECT_EQ(site->Cost.Cost, 16) << "15.2 rounded up";
    EXPECT_EQ(Stored(Lab::COST_LEFT_KEY), 16) << "the next step starts at its own price";
    EXPECT_TRUE(Stage("Field")->ActiveSelf());
    EXPECT_TRUE(Find("World/Lab/Model 0")->ActiveSelf());
    EXPECT_FALSE(Find("World/Lab/Model 1")->ActiveSelf());
}

TEST_F(LabCycle, ARevealFliesOverTheStageAndHoldsThePlayerForFiveSeconds) {
    Start();
    PayCurrentStep();
    for (int i = 0; i < 120 && UnlockProgress::UnlockIndex() == 0; ++i) Frames(1);
    ASSERT_EQ(UnlockProgress::UnlockIndex(), 1);
    engine::Transform& arch = Find("World/Stages/Field/Arch")->transform();
    // Taken at the opening, as the baseline that shows no wood is paid during the reveal.
    const int woodAtOpening = Res("Wood").Count;

    EXPECT_EQ(camera->Priority, UnlockCamera::SHOW_PRIORITY);
    EXPECT_EQ(camera->transform().Position(), glm::vec3(0, 10, 4)) << "over the stage's first child";
    EXPECT_FALSE(player->MovementEnabled);
    // The waits add up from the opening: 1.9 s is just before the stage shows, 2.1 s just after,
    // 2.6 s past its growth, 3.0 s when the camera is released and 5.0 s when the player is.
    Seconds(1.9f);
    EXPECT_EQ(arch.LocalScale(), glm::vec3(0.0f)) << "prepared while the camera travels";
    EXPECT_TRUE(Find("World/Hedge")->ActiveSelf());
    Seconds(0.2f);
    EXPECT_FALSE(Find("World/Hedge")->ActiveSelf()) << "the way opens as the stage shows";
    EXPECT_FALSE(Find("World/Hedge")->GetComponent<engine::Collider>()->Enabled());
    Seconds(0.5f);
    EXPECT_FLOAT_EQ(arch.LocalScale().x, 1.0f) << "grown in 0.35 s";
    Seconds(0.4f);
    EXPECT_EQ(camera->Priority, UnlockCamera::IDLE_PRIORITY) << "back to the player after 3 s";
    EXPECT_FALSE(player->MovementEnabled);
    EXPECT_EQ(Res("Wood").Count, woodAtOpening) << "the lab waits for the reveal";
    Seconds(2.0f);
    EXPECT_TRUE(player->MovementEnabled) << "held 5 s in all";
    Frames(10);
    EXPECT_LT(Res("Wood").Count, woodAtOpening) << "a player still in the lab pays the next step";
}

TEST_F(LabCycle, AnUpgradeStepMakesThePlayerStrongerAtOnceAndAgainOnceAtEachStart) {
    // Starts with the first step already open, so the next payment is the 16 wood of the player
    // upgrade.
    engine::Prefs::SetInt(LabStages::UNLOCK_INDEX_KEY, 1);
    Start();
    EXPECT_FLOAT_EQ(player->MovementSpeed, 5.0f);
    PayCurrentStep();
    for (int i = 0; i < 120 && UnlockProgress::UnlockIndex() == 1; ++i) Frames(1);
    ASSERT_EQ(UnlockProgress::UnlockIndex(), 2);
    EXPECT_FLOAT_EQ(player->MovementSpeed, 5.5f);
    EXPECT_FLOAT_EQ(player->AttackSpeedMultiplier, 1.25f);
    EXPECT_EQ(player->Weapon->DamageMultiplier, 2);
    EXPECT_EQ(player->Weapon->WoodGatherMultiplier, 3);
    EXPECT_TRUE(player->MovementEnabled) << "no fly-over for an upgrade";
    EXPECT_EQ(camera->Priority, UnlockCamera::IDLE_PRIORITY);
    const int wood = Res("Wood").Count;
    Frames(10);
    EXPECT_LT(Res("Wood").Count, wood) << "delivery resumes at once";

    // Two restarts, because a bonus added on top of a kept one would push the values higher with
    // each start.
    for (int start = 0; start < 2; ++start) {
        SCOPED_TRACE(start);
        // A player left in the lab goes on paying, which could open the third step and disturb the
        // comparison.
        WalkAway();
        Restart("Lab");
        // The stats are read from the current player instance, not from the one that was upgraded
        // before the restart.
        player = PlayerController::Instance();
        EXPECT_FLOAT_EQ(player->MovementSpeed, 5.5f) << "applied once, from the open steps";
        EXPECT_EQ(player->Weapon->DamageMultiplier, 2);
        EXPECT_EQ(player->Weapon->WoodGatherMultiplier, 3);
    }
}

// A lab that appears around the player (its place just built) starts taking wood at once: its
// first price setting comes after the player was found in its area.
TEST_F(LabCycle, ALabAppearingAroundThePlayerStartsTakingWoodAtOnce) {
    // The lab is off while the player takes position, so it finds him inside its area when it is
    // switched on and sees no step across the border.
    Restart("Lab", [&] { Find("World/Lab")->SetActive(false); });
    site = &Site("World/Lab");
    Res("Wood").Count = 500;
    StandOn("World/Lab");
    Find("World/Lab")->SetActive(true);
    Seconds(1.0f);
    EXPECT_TRUE(site->IsPlayerInArea());
    EXPECT_LT(Res("Wood").Count, 500) << "the player had to step out and back in";
}

TEST_F(LabCycle, TheLastStepSwitchesTheLabOffAndItTakesNothingMore) {
    // Two steps are open, which leaves the last one, a place at 40 wood.
    engine::Prefs::SetInt(LabStages::UNLOCK_INDEX_KEY, 2);
    Start();
    EXPECT_EQ(site->Cost.Cost, 40);
    PayCurrentStep();
    for (int i = 0; i < 120 && UnlockProgress::UnlockIndex() == 2; ++i) Frames(1);
    ASSERT_EQ(UnlockProgress::UnlockIndex(), 3);
    EXPECT_TRUE(site->IsDisabled);
    EXPECT_FALSE(Find("World/Lab/Label")->ActiveSelf());
    EXPECT_TRUE(Find("World/Lab/Model 2")->ActiveSelf());
    // Outlasts the 5 s for which the reveal holds the player, so the check covers the moment when
    // payment would otherwise resume.
    Seconds(5.5f);
    ASSERT_TRUE(player->MovementEnabled);
    const int wood = Res("Wood").Count;
    Seconds(1.0f);
    EXPECT_EQ(Res("Wood").Count, wood) << "the reveal's end restarts no payment";
    WalkAway();
    StandOn("World/Lab");
    Seconds(1.0f);
    EXPECT_EQ(Res("Wood").Count, wood) << "nor does walking in again";
    // Called directly with the index at its end of 3, which it must not exceed.
    lab->RaiseCosts();
    EXPECT_EQ(UnlockProgress::UnlockIndex(), 3) << "nothing beyond the last step";

    WalkAway();
    Restart("Lab");
    EXPECT_TRUE(Site("World/Lab").IsDisabled);
    EXPECT_FALSE(Find("World/Lab/Label")->ActiveSelf());
}

TEST_F(LabCycle, ARestartBetweenPaidAndOpenedOpensTheStepOnceAndChargesNothingMore) {
    Start();
    PayCurrentStep();
    ASSERT_TRUE(lab->UnlockPending());
    ASSERT_EQ(UnlockProgress::UnlockIndex(), 0);
    const int woodSaved = engine::Prefs::GetInt("Wood_resource", -1);
    // The 500 wood less the price of 10, already in the store while the step is still unopened. A
    // restart at this point therefore has to honour the payment.
    ASSERT_EQ(woodSaved, 490);

    Restart("Lab");  // killed with the items in the air
    // No frame is run in between: loading finds the pending flag, opens the step and clears the
    // flag.
    EXPECT_EQ(UnlockProgress::UnlockIndex(), 1);
    EXPECT_EQ(Res("Wood").Count, woodSaved);
    EXPECT_EQ(Site("World/Lab").Cost.CostLeft, 16);
    EXPECT_EQ(engine::Prefs::GetInt(Lab::UNLOCK_PENDING_KEY, -1), 0);
    // Lets the reveal run out and starts once more; with the flag cleared, the index stays at 1.
    Seconds(5.5f);
    Restart("Lab");
    EXPECT_EQ(UnlockProgress::UnlockIndex(), 1) << "opened once";
    EXPECT_EQ(Res("Wood").Count, woodSaved);
}

TEST_F(LabCycle, SavedValuesOutsideTheirRangeAreDroppedWithALogLine) {
    struct Case {
        const char* key;
        int value;
        int index, costLeft;
        const char* logged;
    };
    // A bad price left falls back to the full price of the step, and a bad pending flag counts as
    // not pending. The index is clamped instead: 99 becomes 3, all steps open, with the last price
    // of 40, and -2 becomes 0.
    const Case cases[] = {
        {Lab::COST_LEFT_KEY, -5, 0, 10, "LabCostLeft"},
        {Lab::COST_LEFT_KEY, 99999, 0, 10, "LabCostLeft"},
        {Lab::UNLOCK_PENDING_KEY, 7, 0, 10, "LabUnlockPending"},
        {LabStages::UNLOCK_INDEX_KEY, 99, 3, 40, "LabUnlockIndex"},
        {LabStages::UNLOCK_INDEX_KEY, -2, 0, 10, "LabUnlockIndex"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.key) + " " + std::to_string(c.value));
        // Each case puts its one bad value into an empty store, so the other keys take their
        // defaults.
        engine::Prefs::DeleteAll();
        engine::Prefs::SetInt(c.key, c.value);
        // Cleared before the start, because the values are read and the line is logged while the
        // scene loads.
        log.Clear();
        Start();
        EXPECT_EQ(UnlockProgress::UnlockIndex(), c.index);
        EXPECT_EQ(site->Cost.CostLeft, c.costLeft);
        EXPECT_TRUE(log.Contains(c.logged));
    }
}

}  // namespace

namespace {

TEST_F(LabCycle, EachOpenedStepShowsTheCountersAndMarketRowsOfItsIndex) {
    Start();
    // Both objects start inactive, so the search has to include inactive ones.
    auto* view = run->ActiveScene().FindObjectOfType<ResourceView>(true);
    auto* trade = run->ActiveScene().FindObjectOfType<MarketTradeView>(true);
    ASSERT_TRUE(view && trade);
    engine::GameObject* counter = &view->gameObject();
    engine::GameObject* row = &trade->gameObject();
    EXPECT_FALSE(counter->ActiveSelf());
    EXPECT_FALSE(row->ActiveSelf());
    PayCurrentStep();
    for (int i = 0; i < 120 && UnlockProgress::UnlockIndex() == 0; ++i) Frames(1);
    EXPECT_TRUE(counter->ActiveSelf()) << "shown by the lab's news, with no world load";
    EXPECT_FALSE(row->ActiveSelf());
    // The lab takes no wood during a reveal, so the second payment has to wait until the first one
    // is over.
    Seconds(5.5f);
    PayCurrentStep();
    for (int i = 0; i < 120 && UnlockProgress::UnlockIndex() == 1; ++i) Frames(1);
    EXPECT_TRUE(row->ActiveSelf());
}

}  // namespace
