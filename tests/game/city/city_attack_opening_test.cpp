/*
 * Loads the real main scene with a finished world's reward already earned, then steps it frame by
 * frame to see where closing the reward leads: into the city's attack, to the chests first, or
 * back to the world. Storage is prepared before the load because the scene picks up what is
 * waiting as it starts. The dialogs are driven through their click handlers, and the outcome is
 * read from the state changer.
 */
#include <gtest/gtest.h>

#include "game/city/city_builder.h"
#include "game/city/city_builder_state_changer.h"
#include "game/core/storage.h"
#include "game/dialogs/chests_dialog.h"
#include "game/dialogs/dialog_mgr.h"
#include "game/dialogs/level_completed_dialog_full.h"
#include "game/rules/world_reward.h"
#include "game/world/main_scene_fixture.h"

namespace {

// The real main scene with a finished world's reward waiting, as the advance leaves it: the reward
// shows at the start, and its close leads on to the city's attack when the world brought one.
class CityAttackOpeningTest : public main_scene_test::MainSceneFixture {
protected:
    CityAttackOpeningTest() { Storage::FirstTimeAppLaunched.Set(true); }
    // Worlds count from zero, so Start(2) finishes the third world and stores a level total of 3.
    void Start(int32_t finishedWorld) {
        WorldReward::Earn(finishedWorld);
        Storage::LevelTotal.Set(finishedWorld + 1);
        ASSERT_TRUE(rt.LoadSceneNow("Tarvex_MainScene"));
        Seconds(0.5f);
        changer = CityBuilderStateChanger::Instance();
        ASSERT_NE(changer, nullptr);
    }
    void Seconds(float s) {
        // Adding 0.5 rounds to the nearest frame: 0.6 s gives 36 steps even if the float product
        // lands just under 36.
        for (int i = 0; i < int(s * 60.0f + 0.5f); ++i) rt.Step(1.0f / 60.0f);
    }
    // Declines the multiplier and continues, as the dialog's two buttons would.
    void CloseTheReward() {
        auto* reward = dynamic_cast<LevelCompletedDialog_Full*>(DialogMgr::Instance()->currentDialog.Get());
        ASSERT_NE(reward, nullptr) << "the waiting reward is shown";
        Seconds(4.5f);
        reward->NoThanksClicked();
        Seconds(3.5f);
        reward->ContinuePhase2Clicked();
    }

    CityBuilderStateChanger* changer = nullptr;
};

TEST_F(CityAttackOpeningTest, TheThirdWorldsRewardClosesIntoOneAttackOnARival) {
    Start(2);
    EXPECT_EQ(Storage::Hammers.Get(), WorldReward::kHammersPerWorld);
    CloseTheReward();
    // This wait and the next bracket the opening between 0.6 s and 1.6 s after the close.
    Seconds(0.6f);
    EXPECT_FALSE(changer->InBuilder()) << "not before the chests would have opened";
    Seconds(1.0f);
    ASSERT_TRUE(changer->InBuilder());
    EXPECT_TRUE(changer->builderState->AttackMode);
    EXPECT_FALSE(WorldReward::AttackWaiting()) << "made once";
    changer->ChangeToMain();
    Seconds(2.0f);
    EXPECT_FALSE(changer->InBuilder());
}

TEST_F(CityAttackOpeningTest, ChestsThatComeWithTheRewardAreOpenedBeforeTheAttack) {
    Storage::Keys.Set(3);
    Start(5);
    CloseTheReward();
    DialogMgr* mgr = DialogMgr::Instance();
    Seconds(2.0f);
    ASSERT_NE(dynamic_cast<ChestsDialog*>(mgr->currentDialog.Get()), nullptr);
    EXPECT_FALSE(changer->InBuilder()) << "the attack waits for the chests";
    mgr->currentDialog->Hide(true);
    Seconds(1.0f);
    EXPECT_TRUE(changer->InBuilder());
}

TEST_F(CityAttackOpeningTest, OtherWorldsRewardsCloseBackIntoTheWorld) {
    Start(1);
    CloseTheReward();
    // The third world's attack has opened by 1.6 s, so 3 s shows that none is coming rather than
    // that it is late.
    Seconds(3.0f);
    EXPECT_FALSE(changer->InBuilder());
    EXPECT_EQ(Storage::Hammers.Get(), WorldReward::kHammersPerWorld);
}

TEST_F(CityAttackOpeningTest, AnAttackLeftWaitingByAKillOpensAtTheNextStart) {
    // The claim uses up the reward but leaves the attack waiting, so it opens here without a
    // dialog to close.
    WorldReward::Earn(5);
    WorldReward::Claim(0, 0, 1, nullptr);  // claimed, then killed before the close led on
    ASSERT_TRUE(rt.LoadSceneNow("Tarvex_MainScene"));
    Seconds(2.0f);
    changer = CityBuilderStateChanger::Instance();
    ASSERT_TRUE(changer->InBuilder());
    EXPECT_TRUE(changer->builderState->AttackMode);
    EXPECT_FALSE(WorldReward::AttackWaiting());
}

}  // namespace
