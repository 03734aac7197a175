/*
 * Runs the helmet shop against a preview stand: equipping, buying by roulette, the extra coins
 * offer, and damaged saved values. The fixture owns helmet 0 and wears it, then creates the stand,
 * whose active child tells which helmet is on show. Tests set the wallet or the saved state, open
 * the shop, and act by tapping or by calling the handlers directly. Results are read from storage
 * as well as from the screen, since a purchase is stored at the press while the roll is still
 * being shown. Time moves only when a test steps it, so checks can land in the middle of a roll.
 */
#include <gtest/gtest.h>

#include "dialog_fixture.h"
#include "game/core/date_time.h"
#include "game/dialogs/player_shop_preview_platform.h"
#include "game/dialogs/shop_dialog.h"
#include "game/dialogs/shop_page.h"
#include "game/dialogs/shop_skin_button.h"
#include "game/dialogs/skin_preview_active_inactive.h"

namespace {

class Shop : public dialog_test::DialogFixture {
protected:
    Shop() {
        // With helmet 0 owned, the first page starts with four of its five locked, which the
        // counts below rely on.
        Storage::SkinHelmet.Unlocked.Set(0, true);
        Storage::SkinHelmet.SetSelected(0);
        // The stand and a character's helmet holder, as the main scene has them.
        platform = engine::Instantiate("ShopPreviewPlatform");
        head = &platform->transform().Find("Figure/Helmets")->gameObject();
        Frame();
    }
    ShopDialog* Open() {
        shop = ShopDialog::Open();
        Seconds(0.5f);
        return shop;
    }
    // Valid after Open, for pages 0 to 2 and buttons 0 to 4; the indexing itself checks no bounds.
    ShopSkinButton& Button(int page, int i) const {
        return *shop->shopPages[size_t(page)]->buttons[size_t(i)].Get();
    }
    // The position of the first active child is taken as the helmet index, and -1 means a bare
    // head.
    int ShownHelmet() const {
        for (size_t i = 0; i < head->transform().ChildCount(); ++i)
            if (head->transform().GetChild(i)->gameObject().ActiveSelf()) return int(i);
        return -1;
    }
    int PageLocked(int page) const {
        int n = 0;
        for (const auto& b : shop->shopPages[size_t(page)]->buttons) n += !b->IsUnlocked();
        return n;
    }

    engine::GameObject* platform = nullptr;
    engine::GameObject* head = nullptr;
    ShopDialog* shop = nullptr;
};

TEST_F(Shop, PagesMapTheirButtonsToFifteenHelmetsAndIcons) {
    Open();
    ASSERT_EQ(shop->shopPages.size(), 3u);
    const auto* icons = Storage::FindSkinSpritesByType(SkinType::PLAYER_HELMET);
    ASSERT_NE(icons, nullptr);
    ASSERT_EQ(icons->size(), 15u);
    for (int p = 0; p < 3; ++p)
        for (int i = 0; i < 5; ++i) {
            // Five buttons a page: page 2, button 4 maps to helmet 2 * 5 + 4 = 14, the last one.
            EXPECT_EQ(Button(p, i).ButtonSkinIndex, p * 5 + i);
            EXPECT_EQ(Button(p, i).icon->Sprite, (*icons)[size_t(p * 5 + i)]);
        }
    EXPECT_EQ(head->transform().ChildCount(), 15u) << "one model per helmet";
    EXPECT_TRUE(platform->GetComponent<PlayerShopPreviewPlatform>()->cam->ActiveSelf())
        << "the stand's camera is on";
    EXPECT_EQ(shop->title->Value, "WORKWEAR");
}

TEST_F(Shop, EquippingAnUnlockedHelmetDressesTheStandALockedOneDoesNothing) {
    Storage::SkinHelmet.Unlocked.Set(3, true);
    Open();
    EXPECT_EQ(ShownHelmet(), 0);
    TapOn(*shop, "Pages/Pages Content/Page 0/Buttons 0/Skin 3");
    EXPECT_EQ(Storage::SkinHelmet.Selected(), 3);
    EXPECT_EQ(ShownHelmet(), 3);
    EXPECT_TRUE(Button(0, 3).selectedFrame->gameObject().ActiveSelf());
    EXPECT_FALSE(Button(0, 0).selectedFrame->gameObject().ActiveSelf());
    TapOn(*shop, "Pages/Pages Content/Page 0/Buttons 0/Skin 2");
    EXPECT_EQ(Storage::SkinHelmet.Selected(), 3) << "locked";
}

TEST_F(Shop, NotEnoughCoinsFlashesTheCounterAndChargesNothing) {
    // A roll costs 300, so this wallet is one coin short.
    Storage::CurrencyMain.Set(299);
    Open();
    TapOn(*shop, "Unlock Button");
    Seconds(0.1f);
    EXPECT_GT(shop->coinsText->Color.r, 0.9f);
    EXPECT_LT(shop->coinsText->Color.g, 0.5f) << "turning red";
    Seconds(0.4f);
    EXPECT_NEAR(shop->coinsText->Color.g, 1.0f, 1e-3f) << "white again";
    EXPECT_EQ(Storage::CurrencyMain.Get(), 299);
    EXPECT_EQ(PageLocked(0), 4);
    EXPECT_FALSE(shop->Rolling());
}

// The price and the helmet are saved together at the press; the button only works again once the
// roll has shown its result, so presses during the roll (the old double charge at 2.19-2.39 s)
// buy nothing more.
TEST_F(Shop, RouletteChargesOnceAndWearsTheHelmetItShows) {
    // Enough for three rolls, so an extra charge would show: the first press leaves 700 and the
    // one after the roll leaves 400.
    Storage::CurrencyMain.Set(1000);
    Open();
    TapOn(*shop, "Unlock Button");
    EXPECT_EQ(Storage::CurrencyMain.Get(), 700);
    EXPECT_EQ(PageLocked(0), 3) << "saved with the price";
    Seconds(1.0f);
    TapOn(*shop, "Unlock Button");
    for (float at : {1.1f, 0.1f}) {  // 2.2 and 2.3 s into the roll
        Seconds(at);
        // Calling the handler directly goes past the button, so the handler itself must refuse
        // while a roll is running.
        shop->UnlockSkinClicked();
    }
    EXPECT_EQ(Storage::CurrencyMain.Get(), 700);
    Seconds(0.3f);
    EXPECT_FALSE(shop->Rolling());
    const int32_t worn = Storage::SkinHelmet.Selected();
    // Helmet 0 was already owned, which leaves 1 to 4 as the possible results on the first page.
    EXPECT_GE(worn, 1);
    EXPECT_LE(worn, 4);
    EXPECT_TRUE(Storage::SkinHelmet.Unlocked.Get(worn));
    EXPECT_EQ(ShownHelmet(), worn);
    TapOn(*shop, "Unlock Button");
    EXPECT_EQ(Storage::CurrencyMain.Get(), 400) << "usable again after the roll";
}

TEST_F(Shop, ARollShowsTheCandidatesAndNeverTheSameTwiceInARow) {
    const std::vector<int32_t> two{6, 9};
    // Repeated because the roll is drawn anew on each call and one good sequence proves little.
    for (int run = 0; run < 20; ++run) {
        const auto steps = ShopRules::DrawRoll(two);
        for (size_t k = 1; k < steps.size(); ++k) EXPECT_NE(steps[k], steps[k - 1]);
    }
    // A single candidate cannot avoid repeats, so here the steps just have to be that helmet.
    const auto one = ShopRules::DrawRoll({4});
    for (int32_t s : one) EXPECT_EQ(s, 4);
}

// Closing the shop during a roll used to lose the price or touch destroyed buttons.
TEST_F(Shop, ClosingDuringARollKeepsTheHelmetAndTouchesNothingGone) {
    Storage::CurrencyMain.Set(300);
    Open();
    shop->UnlockSkinClicked();
    Seconds(1.0f);
    shop->ContinueClicked();
    // Runs to about three seconds after the press, past the time the roll would have ended, so any
    // late step of it would happen here.
    Seconds(2.0f);
    EXPECT_FALSE(mgr->AreThereActiveDialogs);
    EXPECT_EQ(Storage::CurrencyMain.Get(), 0);
    int owned = 0;
    for (int i = 0; i < 5; ++i) owned += Storage::SkinHelmet.Unlocked.Get(i);
    // The helmet owned from the start plus the one just bought.
    EXPECT_EQ(owned, 2);
    const int32_t worn = Storage::SkinHelmet.Selected();
    EXPECT_NE(worn, 0);
    EXPECT_TRUE(Storage::SkinHelmet.Unlocked.Get(worn)) << "what was paid for is owned and worn";
    EXPECT_FALSE(platform->GetComponent<PlayerShopPreviewPlatform>()->cam->ActiveSelf());
}

TEST_F(Shop, ExtraCoinsAtMostEveryFifteenMinutes) {
    const int64_t minute = 60 * Tarvex::DateTime::TicksPerSecond;
    const struct {
        int64_t minutesAgo;
        bool offered;
    } cases[] = {{14, false}, {16, true}, {-30, true}};  // a stamp in the future is ignored
    for (const auto& c : cases) {
        Tarvex::DateTime last = Tarvex::DateTime::Now();
        last.ticks -= c.minutesAgo * minute;
        Storage::PreviousExtraGemsUsedTime.Set(last);
        Open();
        EXPECT_EQ(shop->extraGemsButton->ActiveSelf(), c.offered) << c.minutesAgo;
        shop->Hide(true);
    }
    // Replaces the last stamp of the loop, so the offer below starts from a default time.
    Storage::PreviousExtraGemsUsedTime.Set(Tarvex::DateTime{});
    Storage::CurrencyMain.Set(10);
    Open();
    TapOn(*shop, "Extra Coins Button");
    // 10 coins plus the reward of 350.
    EXPECT_EQ(Storage::CurrencyMain.Get(), 360);
    EXPECT_FALSE(shop->extraGemsButton->ActiveSelf());
    // The button is hidden by now, so the handler is called directly to show that it checks the
    // time too.
    shop->GetExtraGemsClicked();
    EXPECT_EQ(Storage::CurrencyMain.Get(), 360) << "once per 15 minutes";
    Seconds(1.5f);
    EXPECT_EQ(shop->coinsText->Value, "360");
    shop->Hide(true);
    Open();
    EXPECT_FALSE(shop->extraGemsButton->ActiveSelf()) << "not offered again so soon";
}

// Each offer grants only its own reward when the shared reward event is raised.
TEST_F(Shop, AnotherOffersRewardGrantsNothingHere) {
    Storage::CurrencyMain.Set(0);
    Open();
    // The type is set before the event is raised, as the event carries no argument to tell the
    // offers apart.
    AdManager::SetRewardedAdType(RewardedAdType::BUY_MORE_CHEST_KEYS);
    AdManager::OnVideoReward.Raise();
    EXPECT_EQ(Storage::CurrencyMain.Get(), 0);
    AdManager::SetRewardedAdType(RewardedAdType::SHOP_EXTRA_GEMS);
    AdManager::OnVideoReward.Raise();
    EXPECT_EQ(Storage::CurrencyMain.Get(), 350);
}

// A saved selection outside the fifteen helmets shows the first one rather than a bare head.
TEST_F(Shop, AnOutOfRangeSelectionShowsTheFirstHelmet) {
    // Written straight to the preferences, past SetSelected; valid indices run from 0 to 14.
    engine::Prefs::SetInt("skin_selected_PLAYER_HELMET", 99);
    head->GetComponent<SkinPreview_ActiveInactive>()->RefreshSkin();
    EXPECT_EQ(ShownHelmet(), 0);
}

}  // namespace

namespace {

// A wallet edited or damaged below zero reads as empty: nothing is bought with it and a reward
// starts from 0 instead of paying off the debt.
TEST_F(Shop, ANegativeSavedWalletCountsAsEmpty) {
    engine::Prefs::SetString("currency_main", "-5000");
    Open();
    EXPECT_EQ(shop->coinsText->Value, "0");
    shop->UnlockSkinClicked();
    EXPECT_FALSE(shop->Rolling());
    shop->GetExtraGemsClicked();
    // Adding to the raw value would have given -4650.
    EXPECT_EQ(Storage::CurrencyMain.Get(), 350);
}

}  // namespace
