/*
 * Follows the level completed dialog from the reward to the next world, with time advanced by
 * hand. In phase 1 a moving arrow sets the multiplier, and claiming or declining credits the
 * wallet; phase 2 fills a helmet slider and may offer a gift before the world loads and the dialog
 * closes. WorldReward keeps an earned reward stored until it is claimed, so the last tests raise
 * the advance event or restart the game instead of creating the dialog themselves. Several tests
 * repeat a press or an event, as a reward may be paid, and a world loaded, once.
 */
#include <gtest/gtest.h>

#include "dialog_fixture.h"
#include "engine/tween/tweens.h"
#include "game/dialogs/chests_dialog.h"
#include "game/dialogs/dialog_openers.h"
#include "game/dialogs/level_completed_dialog_full.h"
#include "game/rules/world_gems.h"
#include "game/rules/world_reward.h"
#include "game/shared/resource.h"
#include "game/world/gmgr.h"
#include "game/world/level.h"

namespace {

using Dialog = LevelCompletedDialog_Full;

class LevelCompleted : public dialog_test::DialogFixture {
protected:
    LevelCompleted() {
        Storage::FirstTimeAppLaunched.Set(true);
        gmgr = rt.ActiveScene().CreateObject("Game")->AddComponent<GMgr>();
        // The callback holds this, so the subscription is kept in a member and lasts no longer
        // than the fixture.
        loaded = Level::OnWorldLoaded.Subscribe([this] { ++worldsLoaded; });
    }
    // LevelTotal is set first, as the gift's progress depends on it, and the gems are announced
    // for amounts above 0. The 0.3 s let the show end, so that the buttons take taps.
    Dialog* Open(int32_t levelTotal, int64_t coins, int64_t gems) {
        Storage::LevelTotal.Set(levelTotal);
        dialog = mgr->Create<Dialog>();
        dialog->Initialize(coins, gems > 0, gems);
        dialog->RequestShow();
        Seconds(0.3f);
        return dialog;
    }
    // Freezes the arrow over a zone, as the sweep would have it there.
    void ArrowAt(float x) {
        engine::Transform* arrow = dialog->XCoinsArrow.Get();
        // The sweep has to be stopped first, or it would carry the arrow away again in the next
        // frame. The multiplier is then worked out for the new place.
        engine::Tweens::Kill(*arrow);
        arrow->SetLocalPosition({x, arrow->LocalPosition().y, 0});
        dialog->CalculateXAmountMultiplier();
    }
    int FlyingCoins() const {
        int n = 0;
        for (const auto& icon : dialog->currencyMainAnimation->coins) n += icon->ActiveSelf();
        return n;
    }
    std::string Text(const char* path) const {
        return Child(*dialog, path).GetComponent<engine::Text>()->Value;
    }

    GMgr* gmgr = nullptr;
    Dialog* dialog = nullptr;
    int worldsLoaded = 0;
    engine::Subscription loaded;
};

TEST_F(LevelCompleted, ZonesUnderTheArrow) {
    // The distance from the middle decides, on either side: below 90 is x5, below 185 x4, below
    // 280 x3, and from there on x2. An edge belongs to the outer zone, so 89.9 gives 5 and 90
    // gives 4.
    const struct {
        float x;
        int32_t multiplier;
    } cases[] = {{0, 5},    {89.9f, 5},  {-89.9f, 5}, {90, 4},   {-90, 4}, {184.9f, 4}, {185, 3},
                 {-185, 3}, {279.9f, 3}, {280, 2},    {-280, 2}, {360, 2}, {-360, 2}};
    for (const auto& c : cases) EXPECT_EQ(Dialog::MultiplierAt(c.x), c.multiplier) << c.x;

    Open(1, 150, 0);
    ArrowAt(230);
    EXPECT_EQ(dialog->ArrowXCoinsMultiplier, 3);
    EXPECT_EQ(dialog->XAmountText->Value, "450");
    ArrowAt(-10);
    EXPECT_EQ(dialog->XAmountText->Value, "750");
}

TEST_F(LevelCompleted, GiftProgressPerWorld) {
    // The rows fit levelTotal x perLevel less whole hundreds: 13 x 10 = 130 gives 30. The step is
    // 20 in the rows up to 9 and 10 from 10 on. The slider completes when one more step reaches
    // 100, as 80 + 20 does at 4 and 90 + 10 at 19.
    const struct {
        int32_t levelTotal, perLevel, percent;
        bool completes;
    } cases[] = {{1, 20, 20, false}, {3, 20, 60, false},  {4, 20, 80, true}, {9, 20, 80, true},
                 {10, 10, 0, false}, {13, 10, 30, false}, {19, 10, 90, true}};
    for (const auto& c : cases) {
        const WorldReward::GiftProgress p = WorldReward::GiftProgressFor(c.levelTotal, false);
        EXPECT_EQ(p.perLevel, c.perLevel) << c.levelTotal;
        EXPECT_EQ(p.percent, c.percent) << c.levelTotal;
        EXPECT_EQ(p.completes, c.completes) << c.levelTotal;
    }
    Open(10, 100, 0);
    EXPECT_FLOAT_EQ(dialog->newSkinProgressSlider->Value(), 0.1f) << "never below the minimum";
    EXPECT_EQ(dialog->newSkinProgressValueText->Value, "0%");
}

// With E = 100 and the arrow over x3, the button credits 300 once, counts the earned text up to
// +300 and asks the burst for 30 coins; a second tap, or the decline, adds nothing. The battle's 12
// gems are in the gem count the HUD shows already: x3 makes that count the +36 the dialog says.
TEST_F(LevelCompleted, MultiplierCreditsOnceWhateverIsPressedTwice) {
    Storage::CurrencyMain.Set(40);
    Open(1, 100, 12);
    Resource* gems = dialog->gemStore;
    ASSERT_NE(gems, nullptr);
    gems->Load();
    gems->Count = 5 + 12;  // five from earlier worlds, twelve from this battle
    ArrowAt(-230);
    TapOn(*dialog, "Phase 1/Claim Button");
    // Four more tries to be paid follow the first tap: the same button, its handler, the decline
    // and the ad's reward event.
    TapOn(*dialog, "Phase 1/Claim Button");
    dialog->XMoneyClicked();
    dialog->NoThanksClicked();
    AdManager::SetRewardedAdType(RewardedAdType::LVL_FINISHED_X_MONEY);
    AdManager::OnVideoReward.Raise();
    EXPECT_EQ(Storage::CurrencyMain.Get(), 40 + 300);
    // The count held the 12 gems already, so the claim adds the other two shares: 17 + 24 = 41,
    // which is 5 + 36. Adding the full 36 would give 53.
    EXPECT_EQ(gems->Count, 5 + 36);
    EXPECT_EQ(engine::Prefs::GetInt(gems->Key(), -1), 5 + 36) << "saved with the claim";
    Seconds(0.4f);
    EXPECT_EQ(FlyingCoins(), 30);
    Seconds(0.5f);
    EXPECT_EQ(Text("Phase 1/Earned/Coins Row/Coins Earned"), "+300");
    EXPECT_EQ(Text("Phase 1/Earned/Gems Row/Gems Row Inner/Gems Earned"), "+36");
    Seconds(1.5f);
    EXPECT_EQ(Text("Wallet Gems/Wallet Gems Value"), "41") << "the dialog's gem balance is the HUD's";
    EXPECT_EQ(engine::Prefs::GetString("currency_main", ""), "340") << "saved at once";
}

TEST_F(LevelCompleted, DeclineOpensAfterFourSecondsAndCreditsUnmultiplied) {
    Open(1, 150, 0);
    // With the 0.3 s of Open the first tap comes at about 2.3 s, too early, and the second at
    // about 4.8 s, after the decline has opened.
    Seconds(2.0f);
    TapOn(*dialog, "Phase 1/No Thanks");
    EXPECT_EQ(Storage::CurrencyMain.Get(), 0) << "not usable before 4 s";
    Seconds(2.5f);
    TapOn(*dialog, "Phase 1/No Thanks");
    EXPECT_EQ(Storage::CurrencyMain.Get(), 150);
    Seconds(1.5f);
    EXPECT_EQ(Text("Phase 1/Earned/Coins Row/Coins Earned"), "+150");
    EXPECT_EQ(FlyingCoins(), 10);
}

TEST_F(LevelCompleted, WithoutAGiftContinueLoadsTheNextWorldAndCloses) {
    Open(1, 150, 0);
    dialog->XMoneyClicked();
    Seconds(5.0f);
    EXPECT_TRUE(Child(*dialog, "Phase 2").ActiveSelf());
    EXPECT_EQ(dialog->newSkinProgressValueText->Value, "40%");
    // The slider spreads 0 to 100% over 0.1 to 1. World 1 starts at 20% and its own step makes
    // 40%, so the handle stands at 0.46.
    EXPECT_NEAR(dialog->newSkinProgressSlider->Value(), 0.4f * 0.9f + 0.1f, 1e-3f);
    TapOn(*dialog, "Phase 2/Continue Button");
    // The second tap must not load the world again.
    TapOn(*dialog, "Phase 2/Continue Button");
    Seconds(1.0f);
    EXPECT_EQ(worldsLoaded, 1) << "loaded once";
    EXPECT_FALSE(mgr->AreThereActiveDialogs);
}

TEST_F(LevelCompleted, TheWorldThatCompletesTheSliderOffersAHelmet) {
    for (const bool autoEquip : {true, false}) {
        // Both passes share one store, so the worn helmet is reset here and the gift locked again
        // at the end; otherwise the second pass would start with the gift owned.
        Storage::SkinHelmet.SetSelected(0);
        Storage::AutoEquipSkins.Set(autoEquip);
        Open(4, 150, 0);
        ASSERT_TRUE(dialog->SkinUnlocked);
        const int32_t gift = dialog->UnlockedSkinResult->id;
        EXPECT_FALSE(Storage::SkinHelmet.Unlocked.Get(gift));
        dialog->NoThanksClicked();
        Seconds(4.5f);
        EXPECT_EQ(dialog->newSkinProgressValueText->Value, "100%");
        EXPECT_TRUE(dialog->skinUnlockedWrapper1->ActiveSelf());
        // With a gift waiting, Continue does not load the world yet but brings up the Collect
        // button, and it is that tap which unlocks the helmet.
        TapOn(*dialog, "Phase 2/Continue Button");
        EXPECT_TRUE(dialog->buttonCollectGift->gameObject().ActiveSelf());
        TapOn(*dialog, "Phase 2/Collect Button");
        EXPECT_TRUE(Storage::SkinHelmet.Unlocked.Get(gift));
        EXPECT_EQ(Storage::SkinHelmet.Selected(), autoEquip ? gift : 0);
        Seconds(1.0f);
        EXPECT_FALSE(mgr->AreThereActiveDialogs);
        Storage::SkinHelmet.Unlocked.Set(gift, false);
    }
    EXPECT_EQ(worldsLoaded, 2);
}

TEST_F(LevelCompleted, DecliningTheGiftLoadsTheWorldAndLeavesItLocked) {
    Open(4, 150, 0);
    const int32_t gift = dialog->UnlockedSkinResult->id;
    dialog->NoThanksClicked();
    Seconds(4.5f);
    dialog->ContinuePhase2Clicked();
    Seconds(0.8f);
    const bool autoEquip = Storage::AutoEquipSkins.Get();
    TapOn(*dialog, "Phase 2/Gift Unlocked/Auto Equip");
    EXPECT_EQ(Storage::AutoEquipSkins.Get(), !autoEquip) << "the choice is saved";
    EXPECT_EQ(dialog->autoEquipToggle->IsOn(), !autoEquip);
    TapOn(*dialog, "Phase 2/Gift No Thanks");
    EXPECT_TRUE(mgr->AreThereActiveDialogs) << "the decline opens only after 3 s";
    // The tap above came about 0.8 s after the offer; 2.4 s more make 3.2 s, just past the 3 s of
    // the decline.
    Seconds(2.4f);
    TapOn(*dialog, "Phase 2/Gift No Thanks");
    Seconds(1.0f);
    EXPECT_FALSE(Storage::SkinHelmet.Unlocked.Get(gift));
    EXPECT_EQ(worldsLoaded, 1);
}

// The gift's decline timer, and everything else the dialog started, used to outlive it.
TEST_F(LevelCompleted, NothingTheDialogStartedOutlivesIt) {
    Open(4, 150, 0);
    dialog->NoThanksClicked();
    Seconds(4.5f);
    dialog->ContinuePhase2Clicked();
    // Closes the dialog at once while the gift's 3 s decline timer is still running. A timer that
    // lived on would be in the count taken 0.5 s later.
    dialog->Hide(true);
    Seconds(0.5f);
    const int running = engine::Tweens::Count();
    Seconds(3.0f);
    EXPECT_EQ(engine::Tweens::Count(), running);
    EXPECT_EQ(running, 0) << "no timer, sequence or tween of the dialog is left";
}

TEST_F(LevelCompleted, ThreeKeysOpenTheChestsAfterTheClose) {
    // Two keys are one short of what opens the chests, three are enough. In both passes the saved
    // count must come through the close unchanged.
    for (const int32_t keys : {2, 3}) {
        Storage::Keys.Set(keys);
        Open(1, 150, 0);
        dialog->XMoneyClicked();
        Seconds(3.5f);
        dialog->ContinuePhase2Clicked();
        Seconds(0.6f);
        EXPECT_EQ(Storage::Keys.Get(), keys);
        Seconds(0.2f);
        const bool chests = mgr->currentDialog && dynamic_cast<ChestsDialog*>(mgr->currentDialog.Get());
        EXPECT_EQ(chests, keys >= 3) << keys;
        EXPECT_EQ(Storage::Keys.Get(), keys) << "the keys are spent only as chests open";
        if (chests) mgr->currentDialog->Hide(true);
    }
}

TEST_F(LevelCompleted, FinishingAWorldOpensItWithItsCoinsAndTheBattlesGems) {
    // A stored gem count is taken from 0 up to MAX_COUNT: the top value passes, while -3 and one
    // above the top are read as 0.
    const struct {
        int32_t finished;
        int saved;  // the stored count of the world's battle gems
        int64_t gems;
    } cases[] = {{0, 0, 0},
                 {2, 37, 37},
                 {3, Storage::MAX_COUNT, Storage::MAX_COUNT},
                 {4, -3, 0},
                 {5, Storage::MAX_COUNT + 1, 0}};
    for (const auto& c : cases) {
        const int32_t finished = c.finished;
        engine::Prefs::SetInt(WorldGems::KEY, c.saved);
        WorldReward::Earn(finished);  // as the advance stores it
        // LevelTotal stands one past the finished world, but the coins go by the finished one: 2
        // pays 150 + 50 x 2 = 250, with LevelTotal at 3.
        Storage::LevelTotal.Set(finished + 1);
        Level::OnWorldAdvanced.Raise();
        Level::OnWorldAdvanced.Raise();
        auto* shown = dynamic_cast<Dialog*>(mgr->currentDialog.Get());
        ASSERT_NE(shown, nullptr);
        EXPECT_EQ(shown->CurrencyMainEarnedThisRound, WorldReward::Coins(finished));
        EXPECT_EQ(WorldReward::Coins(finished), 150 + 50 * finished);
        EXPECT_EQ(shown->CurrencySecondEarnedThisRound, c.gems) << c.saved;
        EXPECT_EQ(shown->AnimateSecondCurrency, c.gems > 0) << c.saved;
        EXPECT_TRUE(mgr->dialogQueue.empty()) << "one dialog per finished world";
        // The decline claims the stored reward, so the next pass starts with none waiting, and the
        // hide clears the screen for its dialog.
        shown->NoThanksClicked();
        shown->Hide(true);
        Frame();
    }
}

// The reward is stored from the advance on: a game killed with the dialog up shows it again at the
// next start, however often; the claim credits it and clears it in one write, and after that no
// start shows it again.
TEST_F(LevelCompleted, AWaitingRewardIsShownAgainAtEveryStartUntilItsClaimPaysItOnce) {
    engine::Prefs::SetInt(WorldGems::KEY, 40);
    WorldReward::Earn(1);
    EXPECT_EQ(WorldGems::Earned(), 0) << "the next world counts its gems from the advance";
    Storage::LevelTotal.Set(2);
    Storage::CurrencyMain.Set(10);
    Level::OnWorldAdvanced.Raise();
    for (int start = 0; start < 2; ++start) {
        // Neither start claims anything, so the reward has to be there again the second time: 150
        // + 50 x 1 = 200 coins and the 40 gems.
        Restart();
        auto* shown = dynamic_cast<Dialog*>(mgr->currentDialog.Get());
        ASSERT_NE(shown, nullptr) << "start " << start;
        EXPECT_EQ(shown->CurrencyMainEarnedThisRound, 200);
        EXPECT_EQ(shown->CurrencySecondEarnedThisRound, 40);
    }
    dialog = dynamic_cast<Dialog*>(mgr->currentDialog.Get());
    Seconds(4.5f);
    // Counted right before the tap: with a single write, a kill cannot fall between paying the 200
    // coins on top of the 10 and clearing the reward.
    const uint64_t writes = store->Writes();
    TapOn(*dialog, "Phase 1/No Thanks");
    EXPECT_EQ(store->Writes(), writes + 1) << "credited and cleared together";
    EXPECT_EQ(Storage::CurrencyMain.Get(), 210);
    EXPECT_FALSE(WorldReward::Waiting().has_value());

    Restart();  // killed after the claim, before Continue
    EXPECT_FALSE(mgr->AreThereActiveDialogs) << "nothing is shown, nothing paid twice";
    EXPECT_EQ(Storage::CurrencyMain.Get(), 210);
    EXPECT_EQ(Storage::LevelTotal.Get(), 2);
}

}  // namespace
