/*
 * Plays rounds of the chests dialog on the real overlay and templates, tapping chests through the
 * input and then reading wallet, saved keys and dialog state. The saved keys in Storage, the round
 * kept by ChestRules and the dialog's KeysLeft have to move together, and many checks compare them
 * after a tap. Timed parts, such as the offer of extra keys and the closing, are reached by
 * advancing frames. One test kills and restarts the game on the same store to see the round come
 * back.
 */
#include <gtest/gtest.h>

#include <glm/geometric.hpp>

#include "dialog_fixture.h"
#include "engine/core/log.h"
#include "engine/render/particle_system.h"
#include "game/dialogs/chest_button.h"
#include "game/dialogs/chests_dialog.h"
#include "game/rules/chest_rules.h"
#include "game/ui/screen_text_animation.h"

namespace {

class Chests : public dialog_test::DialogFixture {
protected:
    // The round spends saved keys: three of them unless a test says otherwise.
    ChestsDialog* Open(int32_t keys = 3) {
        // The keys are stored before the dialog opens, since its KeysLeft comes from them. The
        // wait lets the show end, as the controls do not react until then.
        Storage::Keys.Set(keys);
        dialog = ChestsDialog::Open();
        Seconds(0.4f);
        return dialog;
    }
    ChestButton& Chest(size_t i) const { return *dialog->chestButtons[i].Get(); }
    // Taps the middle of the chest as it lies on screen, then runs one more frame so the tap has
    // been handled. It does not promise an opening: with the chest already open, or no key left,
    // the wallet stays as it was.
    void OpenChest(size_t i) {
        const engine::UiRect r = Chest(i).GetComponent<engine::RectTransform>()->ScreenRect();
        Tap(r.Center());
        Frame();
    }
    int KeysShown() const {
        int n = 0;
        for (const auto& key : dialog->keyPanel->keys) n += key->gameObject().ActiveSelf();
        return n;
    }
    int SkinChests() const {
        int n = 0;
        for (const auto& c : dialog->chestButtons) n += c->HasSkin;
        return n;
    }

    ChestsDialog* dialog = nullptr;
};

TEST_F(Chests, ThreeKeysOpenThreeChestsOfCoinsAndAFourthTapSaysSo) {
    for (int i = 0; i < 15; ++i) Storage::SkinHelmet.Unlocked.Set(i, true);  // no prize left
    Storage::CurrencyMain.Set(5);
    Open();
    ASSERT_GE(dialog->chestButtons.size(), 6u) << "room for the extra keys";
    EXPECT_EQ(SkinChests(), 0);
    EXPECT_FALSE(dialog->skinPanel->ActiveSelf());
    EXPECT_EQ(KeysShown(), 3);
    int64_t expected = 5;
    for (size_t i = 0; i < 3; ++i) {
        // From 5 coins and a first chest of, say, 20, the wallet must read 25 and stay there
        // through the second tap, while KeysLeft runs 2, 1, 0 over the three chests.
        const int32_t amount = Chest(i).GemsCount;
        EXPECT_NE(std::find(ChestRules::GEMS_COUNTS.begin(), ChestRules::GEMS_COUNTS.end(), amount),
                  ChestRules::GEMS_COUNTS.end());
        OpenChest(i);
        OpenChest(i);  // an opened chest ignores taps
        expected += amount;
        EXPECT_EQ(Storage::CurrencyMain.Get(), expected);
        EXPECT_EQ(dialog->KeysLeft, int32_t(2 - i));
    }
    EXPECT_EQ(KeysShown(), 0);
    OpenChest(3);
    EXPECT_FALSE(Chest(3).Activated);
    EXPECT_EQ(Storage::CurrencyMain.Get(), expected);
    EXPECT_TRUE(ScreenTextAnimation::Instance()->gameObject().ActiveSelf());
    EXPECT_EQ(ScreenTextAnimation::Instance()->messageText->Value, "You don't have keys!");
    Seconds(2.0f);
    EXPECT_EQ(dialog->diamondsCountText->Value, std::to_string(expected));
}

TEST_F(Chests, TheBigPrizeIsAHelmetWornAtOnceAndPaysNoCoins) {
    Storage::SkinHelmet.SetSelected(0);
    Open();
    ASSERT_EQ(SkinChests(), 1);
    EXPECT_TRUE(dialog->skinPanel->ActiveSelf());
    // One prize was asserted above, so the search ends before it runs out of chests.
    size_t prize = 0;
    while (!Chest(prize).HasSkin) ++prize;
    const int32_t helmet = Chest(prize).skinIdToUnlock;
    EXPECT_EQ(dialog->skinImage->Sprite, "Helmet" + std::to_string(helmet));
    Storage::CurrencyMain.Set(0);
    OpenChest(prize);
    EXPECT_EQ(Storage::CurrencyMain.Get(), 0);
    EXPECT_TRUE(Storage::SkinHelmet.Unlocked.Get(helmet));
    EXPECT_EQ(Storage::SkinHelmet.Selected(), helmet);
    EXPECT_TRUE(Chest(prize).wrapperOpenedSkin->ActiveSelf());
}

// Each opened chest bursts its dots from itself, and the prize's chest lights an aura that coin
// chests keep hidden; both are painted by the canvas, not in the world.
TEST_F(Chests, AnOpenedChestBurstsFromItselfAndOnlyThePrizeGlows) {
    Storage::SkinHelmet.SetSelected(0);
    Open();
    size_t prize = 0;
    while (!Chest(prize).HasSkin) ++prize;
    // One coin chest from each end, 0 and 8, or the neighbour where the prize sits there: a prize
    // in chest 0 gives 1 and 8. With the prize that makes three chests for the three keys.
    const size_t coins[] = {prize == 0 ? 1u : 0u, prize == 8 ? 7u : 8u};
    for (const size_t i : {coins[0], prize, coins[1]}) {
        ChestButton& chest = Chest(i);
        engine::ParticleSystem* dots = chest.psDots.Get();
        engine::ParticleSystem* aura = chest.psAura.Get();
        ASSERT_TRUE(dots && aura) << i;
        EXPECT_TRUE(dots->DrawnOnCanvas) << i;
        EXPECT_TRUE(dots->Particles().empty()) << i;
        OpenChest(i);
        ASSERT_EQ(dots->Particles().size(), 50u) << i;
        const glm::vec3 from = chest.transform().Position();
        // A dot cannot have flown further than its speed times its age, so this bound puts its
        // start at the chest: at speed 4 and age 0.1 it may be at most 0.41 away.
        for (const engine::Particle& p : dots->Particles())
            EXPECT_LE(glm::distance(p.position, from), dots->StartSpeed * p.age + 0.01f) << i;
        // The aura holds its one particle in coin chests too, so the count cannot tell them apart;
        // being active and enabled does.
        EXPECT_EQ(aura->Particles().size(), 1u) << i;
        EXPECT_EQ(aura->IsActiveAndEnabled(), chest.HasSkin) << i;
        if (chest.HasSkin) {
            EXPECT_TRUE(aura->DrawnOnCanvas);
            const glm::vec3 behind = chest.skinImage->transform().Position();
            EXPECT_LT(glm::distance(aura->Particles().front().position, behind), 1.0f) << "behind the prize";
        }
    }
}

// The counts lie on a straight line from 10 icons for 10 coins to 60 for 250, rounded to the
// nearest: 100 coins give 10 + 50 x 90 / 240 = 28.75, so 29.
TEST_F(Chests, FlyingCoinsPerAmount) {
    const struct {
        int32_t amount, icons;
    } cases[] = {{10, 10}, {20, 12}, {30, 14}, {50, 18}, {100, 29}, {250, 60}};
    for (const auto& c : cases) EXPECT_EQ(ChestsDialog::FlyingIcons(c.amount), c.icons) << c.amount;
}

// Three more keys are offered once; after the sixth chest the dialog closes by itself, and the
// other chests stay shut.
TEST_F(Chests, ExtraKeysOnceThenTheDialogClosesItself) {
    Open();
    for (size_t i = 0; i < 3; ++i) OpenChest(i);
    EXPECT_FALSE(dialog->buyMoreKeysButton->ActiveSelf());
    Seconds(0.6f);
    EXPECT_TRUE(dialog->buyMoreKeysButton->ActiveSelf());
    EXPECT_FALSE(dialog->buyMoreKeysNoThanksButton->ActiveSelf()) << "the decline comes later";
    TapOn(*dialog, "More Keys Button");
    EXPECT_EQ(dialog->KeysLeft, 3);
    EXPECT_TRUE(dialog->BuyMoreKeysUsed);
    Seconds(3.5f);
    EXPECT_FALSE(dialog->buyMoreKeysNoThanksButton->ActiveSelf()) << "stopped with the offer taken";
    // Calling the handler directly gets a second request to the dialog whatever the button shows;
    // KeysLeft must stay 3 and not become 6.
    dialog->BuyMoreKeysClicked();
    EXPECT_EQ(dialog->KeysLeft, 3) << "once per dialog";
    for (size_t i = 3; i < 6; ++i) OpenChest(i);
    EXPECT_EQ(dialog->KeysLeft, 0);
    // The closing has to fall between 0.5 s and 1.5 s after the sixth chest.
    Seconds(0.5f);
    EXPECT_TRUE(mgr->AreThereActiveDialogs);
    Seconds(1.0f);
    EXPECT_FALSE(mgr->AreThereActiveDialogs);
    EXPECT_EQ(Storage::Keys.Get(), 0) << "three saved keys and the three extra ones, each spent once";
}

TEST_F(Chests, DecliningTheExtraKeysCloses) {
    Open();
    for (size_t i = 0; i < 3; ++i) OpenChest(i);
    // Long enough for both delays, that of the offer after the last key and the later one of the
    // decline.
    Seconds(4.0f);
    ASSERT_TRUE(dialog->buyMoreKeysNoThanksButton->ActiveSelf());
    TapOn(*dialog, "More Keys No Thanks");
    Seconds(0.5f);
    EXPECT_FALSE(mgr->AreThereActiveDialogs);
}

// Each chest spends one saved key in the write that pays its prize; the extra keys go to the wallet
// in the write that marks them taken; a fourth key held is the player's to keep.
TEST_F(Chests, EachChestSpendsOneSavedKeyWithItsPrizeAndAFourthKeyIsKept) {
    for (int i = 0; i < 15; ++i) Storage::SkinHelmet.Unlocked.Set(i, true);  // coins in every chest
    Storage::CurrencyMain.Set(0);
    // Four keys are saved but a round takes three, so KeysLeft starts at 3 while the store still
    // says 4.
    Open(4);
    EXPECT_EQ(Storage::Keys.Get(), 4) << "nothing is spent before a chest opens";
    EXPECT_EQ(dialog->KeysLeft, 3);
    int64_t coins = 0;
    for (size_t i = 0; i < 3; ++i) {
        const uint64_t writes = store->Writes();
        OpenChest(i);
        coins += Chest(i).GemsCount;
        EXPECT_EQ(store->Writes(), writes + 1) << "the key and the prize in one write";
        EXPECT_EQ(Storage::Keys.Get(), int32_t(3 - i));
        EXPECT_EQ(Storage::CurrencyMain.Get(), coins);
    }
    EXPECT_EQ(dialog->KeysLeft, 0) << "a round opens three chests";
    dialog->BuyMoreKeysClicked();
    // One key was left and three came, 1 + 3 = 4; the next three chests bring it back to 1.
    EXPECT_EQ(Storage::Keys.Get(), 4);
    for (size_t i = 3; i < 6; ++i) OpenChest(i);
    EXPECT_EQ(Storage::Keys.Get(), 1);
    Seconds(1.5f);
    EXPECT_FALSE(mgr->AreThereActiveDialogs);
    EXPECT_FALSE(ChestRules::Waiting()) << "the round is over";
    EXPECT_EQ(Storage::Keys.Get(), 1) << "the fourth key is kept";
}

// A kill mid-round: the next start shows the same chests, the opened ones open, the keys left as
// they were; the rest open as before, and nothing opened pays again.
TEST_F(Chests, ARestartShowsTheSameChestsWithTheSameOnesOpen) {
    Storage::SkinHelmet.SetSelected(0);
    Open();
    size_t prize = 0;
    while (!Chest(prize).HasSkin) ++prize;
    std::vector<int32_t> amounts;
    for (const auto& c : dialog->chestButtons) amounts.push_back(c->GemsCount);
    const size_t coinChest = prize == 0 ? 1 : 0;
    OpenChest(prize);
    OpenChest(coinChest);
    const int64_t coins = Storage::CurrencyMain.Get();
    const int32_t helmet = Chest(prize).skinIdToUnlock;

    Restart();
    // The restart reset the scene the old dialog lived in, so the pointer is taken anew. What has
    // to be compared across it was copied as plain values before.
    dialog = dynamic_cast<ChestsDialog*>(mgr->currentDialog.Get());
    ASSERT_NE(dialog, nullptr) << "the start shows the unfinished round";
    Seconds(0.4f);
    ASSERT_EQ(dialog->chestButtons.size(), amounts.size());
    for (size_t i = 0; i < amounts.size(); ++i) {
        EXPECT_EQ(Chest(i).GemsCount, amounts[i]) << i;
        EXPECT_EQ(Chest(i).Activated, i == prize || i == coinChest) << i;
        EXPECT_EQ(Chest(i).wrapperClosed->ActiveSelf(), !Chest(i).Activated) << i;
    }
    EXPECT_TRUE(Chest(prize).HasSkin);
    EXPECT_EQ(Chest(prize).skinIdToUnlock, helmet);
    EXPECT_TRUE(Chest(prize).wrapperOpenedSkin->ActiveSelf());
    EXPECT_EQ(dialog->KeysLeft, 1);
    EXPECT_EQ(KeysShown(), 1);
    OpenChest(coinChest);  // open already: pays nothing again
    EXPECT_EQ(Storage::CurrencyMain.Get(), coins);
    // Picks a chest that is still shut: coinChest is 0 or 1, so chest 2 is free unless it holds
    // the prize, and then chest 3 is.
    const size_t last = prize == 2 || coinChest == 2 ? 3 : 2;
    OpenChest(last);
    EXPECT_EQ(Storage::CurrencyMain.Get(), coins + amounts[last]);
    EXPECT_EQ(Storage::Keys.Get(), 0);
}

TEST_F(Chests, AStoredRoundThatDoesNotFitTheChestsIsDroppedWithOneLine) {
    // A round of 4 chests is written straight into the prefs. The dialog has more than that, so
    // the stored round cannot be laid over it and a full new one has to take its place.
    engine::Prefs::SetInt(ChestRules::COUNT_KEY, 4);
    engine::Prefs::SetInt(ChestRules::HELMET_CHEST_KEY, -1);
    // Has to be in place before Open, during which the line is logged.
    engine::LogCapture log;
    Open();
    EXPECT_EQ(log.Count("Chests:"), 1);
    EXPECT_EQ(engine::Prefs::GetInt(ChestRules::COUNT_KEY, 0), int(dialog->chestButtons.size()))
        << "a fresh round for the chests there are";
    EXPECT_EQ(dialog->KeysLeft, 3);
}

}  // namespace
