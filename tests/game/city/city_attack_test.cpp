/*
 * Plays the attack on a rival's city from entry to exit by tapping bomb buttons and stepping time.
 * A bomb is paid for at the tap, while its fall, explosion and return to the pool run on
 * afterwards, so money and bomb counts are checked at once and visuals after a wait. When the
 * bombs run out, an offer of two more appears once, and refusing it or spending them leads back to
 * the main game. Several waits are chosen to fall just before and just after a timed step.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <tuple>
#include <vector>

#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/city/builder_bomb.h"
#include "game/city/city_fixture.h"

namespace city_test {
namespace {

class CityAttackTest : public CityFixture {
protected:
    // Goes through the ground's own button; tests that call OnBombClicked directly check the
    // handler's guards even when that button is hidden.
    void TapBomb(int ground) { TapUi(Interface(ground).bombButton); }
    int BombButtonsShown() const {
        int n = 0;
        for (const auto& g : Manager().Grounds) n += Shown(g->builderPlatformCanvas->bombButton);
        return n;
    }
    int BombIconsShown() const {
        return int(std::count_if(builder->attackBombIcons.begin(), builder->attackBombIcons.end(),
                                 [](const engine::Ref<engine::GameObject>& g) { return Shown(g); }));
    }
    std::vector<BuilderBomb*> BombsInFlightOrBurning() {
        std::vector<BuilderBomb*> out;
        // The search includes inactive objects, so copies resting in the pool are found too and
        // have to be filtered out by their active state.
        for (BuilderBomb* b : rt.ActiveScene().FindObjectsOfType<BuilderBomb>(true))
            if (b->gameObject().ActiveInHierarchy()) out.push_back(b);
        return out;
    }
    // Uses up the three bombs on grounds 0, 4 and 8. No time passes after the last tap, so a
    // caller's next wait counts from the last bomb.
    void DropThree() {
        TapBomb(0);
        Seconds(0.25f);
        TapBomb(4);
        Seconds(0.25f);
        TapBomb(8);
    }
};

TEST_F(CityAttackTest, TheRivalsCityShowsEveryGroundWithABombOnEachAndARandomNameAndFlag) {
    Enter(true);
    EXPECT_TRUE(Shown(builder->attackWrapper));
    EXPECT_FALSE(Shown(builder->buildWrapper));
    EXPECT_FALSE(Shown(builder->exitButton));
    EXPECT_EQ(BombButtonsShown(), 9);
    EXPECT_EQ(BombIconsShown(), 3);
    std::set<std::tuple<float, float>> places;
    for (int i = 0; i < 9; ++i) {
        EXPECT_FLOAT_EQ(Ground(i).transform().LocalScale().x, 1.0f);
        for (size_t p = 0; p < Ground(i).BuildPoints.size(); ++p) EXPECT_GE(ShownChoice(i, int(p)), 0);
        const glm::vec3 at = Ground(i).transform().LocalPosition();
        // Rounding absorbs float noise, so two grounds on one grid cell would collapse into a
        // single entry and the set would hold fewer than nine.
        places.insert({std::round(at.x), std::round(at.z)});
    }
    EXPECT_EQ(places.size(), 9u) << "the grounds change places but keep the grid";
    const auto& names = Tarvex::Constants::Const::Nicknames();
    // The pick is random, so the test asks whether the name and flag belong to their lists and not
    // which ones they are.
    EXPECT_NE(std::find(names.begin(), names.end(), builder->nicknameText->text()), names.end());
    const auto& flags = Tarvex::Constants::Const::Sprites()->flags;
    EXPECT_NE(std::find(flags.begin(), flags.end(), builder->nicknameImage->Sprite), flags.end());
}

TEST_F(CityAttackTest, ThreeBombsPayTwentyEachAndAFourthWaitsForTheOffer) {
    Enter(true);
    TapBomb(0);
    EXPECT_EQ(Storage::CurrencyMain.Get(), CityBuilder::CURRENCY_PER_BOMB_DROP)
        << "paid at once, before the bomb lands";
    EXPECT_TRUE(Ground(0).WasBombed);
    EXPECT_FALSE(Shown(Interface(0).bombButton));
    EXPECT_EQ(BombIconsShown(), 2);
    // The same ground a second time, in the same frame or later, pays nothing.
    builder->OnBombClicked(Ground(0));
    Seconds(0.25f);
    builder->OnBombClicked(Ground(0));
    EXPECT_EQ(Storage::CurrencyMain.Get(), CityBuilder::CURRENCY_PER_BOMB_DROP);
    TapBomb(4);
    Seconds(0.25f);
    TapBomb(8);
    EXPECT_EQ(Storage::CurrencyMain.Get(), 3 * CityBuilder::CURRENCY_PER_BOMB_DROP);
    EXPECT_EQ(builder->BombsLeft, 0);
    EXPECT_EQ(BombButtonsShown(), 0);
    // Ground 5 still stands, so what refuses this click is the empty bomb count, not the check for
    // a bombed ground.
    builder->OnBombClicked(Ground(5));
    EXPECT_EQ(Storage::CurrencyMain.Get(), 3 * CityBuilder::CURRENCY_PER_BOMB_DROP) << "no fourth bomb";
    Seconds(1.2f);
    EXPECT_FALSE(Shown(builder->buyKeysButton));
    Seconds(0.2f);
    EXPECT_TRUE(Shown(builder->buyKeysButton)) << "the offer of two more, 1.3 s after the last bomb";
    EXPECT_FALSE(Shown(builder->buyKeysNoThanksButton));
    // Now 5.4 s after the last bomb: the offer came at 1.3 s and its refusal 4 s later, at 5.3 s.
    Seconds(4.0f);
    EXPECT_TRUE(Shown(builder->buyKeysNoThanksButton)) << "and its refusal 4 s later";
    TapUi(builder->buyKeysNoThanksButton);
    EXPECT_FALSE(builder->gameObject().ActiveSelf());
    EXPECT_TRUE(main->ActiveSelf());
}

TEST_F(CityAttackTest, TheOfferGivesTwoBombsOnceForGroundsNotYetBombedThenTheCityIsLeft) {
    Enter(true);
    DropThree();
    Seconds(1.5f);
    // Another offer's reward is not this one's.
    AdManager::SetRewardedAdType(RewardedAdType::BUY_MORE_CHEST_KEYS);
    AdManager::OnVideoReward.Raise();
    EXPECT_EQ(builder->BombsLeft, 0);
    TapUi(builder->buyKeysButton);
    EXPECT_TRUE(builder->BuyKeysAdWatched);
    EXPECT_EQ(builder->BombsLeft, 2);
    EXPECT_FALSE(Shown(builder->buyKeysButton));
    // Nine grounds less the three already bombed leaves six buttons, although there are just two
    // bombs to drop.
    EXPECT_EQ(BombButtonsShown(), 6);
    for (int i : {0, 4, 8}) EXPECT_FALSE(Shown(Interface(i).bombButton)) << i;
    Seconds(1.5f);
    EXPECT_EQ(BombIconsShown(), 2);
    // Two bombs are in hand here, so the refusal can come only from the ground's own bombed state.
    builder->OnBombClicked(Ground(4));
    EXPECT_EQ(builder->BombsLeft, 2) << "a bombed ground takes no second bomb";
    TapBomb(1);
    Seconds(0.25f);
    TapBomb(2);
    EXPECT_EQ(Storage::CurrencyMain.Get(), 5 * CityBuilder::CURRENCY_PER_BOMB_DROP);
    // Spent: neither the button nor the reward gives more.
    builder->BuyMoreBombsClicked();
    AdManager::SetRewardedAdType(RewardedAdType::BUY_MORE_BOMBS);
    AdManager::OnVideoReward.Raise();
    EXPECT_EQ(builder->BombsLeft, 0);
    // Past the 1.3 s at which a first offer would show, yet before the 3.3 s exit, so the builder
    // must still be active.
    Seconds(1.4f);
    EXPECT_FALSE(Shown(builder->buyKeysButton)) << "the offer comes once per attack";
    EXPECT_TRUE(builder->gameObject().ActiveSelf());
    // Brings the wait to 3.5 s after the last bomb, just beyond the exit at 3.3 s.
    Seconds(2.1f);
    EXPECT_FALSE(builder->gameObject().ActiveSelf()) << "back to the main game 3.3 s after the last bomb";
    EXPECT_TRUE(main->ActiveSelf());
    EXPECT_EQ(Storage::CurrencyMain.Get(), 5 * CityBuilder::CURRENCY_PER_BOMB_DROP);
}

TEST_F(CityAttackTest, BombsGoBackToThePoolOnceTheirFallAndExplosionAreOver) {
    Enter(true);
    TapBomb(3);
    std::vector<BuilderBomb*> bombs = BombsInFlightOrBurning();
    ASSERT_EQ(bombs.size(), 1u);
    const glm::vec3 ground = Ground(3).transform().Position();
    EXPECT_NEAR(bombs[0]->transform().Position().y, ground.y + CityBuilder::BOMB_HEIGHT, 1.0f);
    EXPECT_TRUE(bombs[0]->Falling());
    // The small margin carries the step past the landing but stays inside the explosion, so the
    // same bomb is no longer falling and is still active.
    Seconds(CityBuilder::BOMB_FALL_SECONDS + 0.05f);
    EXPECT_FALSE(bombs[0]->Falling());
    EXPECT_FLOAT_EQ(Ground(3).transform().LocalScale().x, 0.0f) << "the ground vanishes under the bomb";
    EXPECT_EQ(BombsInFlightOrBurning().size(), 1u) << "the explosion still shows";
    Seconds(bombs[0]->explosionSeconds + 0.1f);
    EXPECT_TRUE(BombsInFlightOrBurning().empty());
    // The next bombs reuse the copies given back instead of growing the pool.
    const size_t copies = rt.ActiveScene().FindObjectsOfType<BuilderBomb>(true).size();
    TapBomb(5);
    Seconds(0.25f);
    TapBomb(6);
    Seconds(3.0f);
    EXPECT_TRUE(BombsInFlightOrBurning().empty());
    EXPECT_EQ(rt.ActiveScene().FindObjectsOfType<BuilderBomb>(true).size(), copies);
}

TEST_F(CityAttackTest, LeavingDuringAFallLeavesTheBombToFinishAndPaysNothingMore) {
    Enter(true);
    TapBomb(2);
    // Leaves while the bomb is in the air. It must still finish and go inactive with the builder
    // switched off, and since the payment was made at the tap, the landing adds nothing.
    changer->ChangeToMain();
    Seconds(3.0f);
    EXPECT_TRUE(BombsInFlightOrBurning().empty());
    EXPECT_EQ(Storage::CurrencyMain.Get(), CityBuilder::CURRENCY_PER_BOMB_DROP);
    // The next attack starts afresh with three bombs and every ground standing.
    Enter(true);
    EXPECT_EQ(builder->BombsLeft, 3);
    EXPECT_EQ(BombButtonsShown(), 9);
}

}  // namespace
}  // namespace city_test
