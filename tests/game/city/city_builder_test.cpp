/*
 * Tests building the city: how experience turns into levels, how a hammer becomes a building, how
 * ground coins refill, and how the saved history is replayed and mended. Tests write Storage first
 * and then enter, because the builder takes its state from there on entry; a visit that needs new
 * saved values leaves and enters again. Building runs from choosing a ground through picking one
 * of three buildings to confirming, and the confirmation spends the hammer and saves the result.
 * The final tests cover buying a hammer with gems.
 */
#include "game/city/city_builder.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "game/city/city_fixture.h"
#include "game/core/date_time.h"
#include "game/shared/resource.h"
#include "game/ui/button_base.h"

namespace city_test {
namespace {

using Tarvex::DateTime;

// Needs no scene, since the level functions are static and work from the number alone. The cases
// sit on both sides of several boundaries: 1799 is still level 8 and 1800 is already level 9.
TEST(CityLevelsTest, ExperienceMapsToTheLevelWhoseRangeHoldsIt) {
    struct Case {
        int32_t experience, level;
    };
    for (const Case c : {Case{0, 1},
                         {49, 1},
                         {50, 2},
                         {149, 2},
                         {150, 3},
                         {1399, 7},
                         {1400, 8},
                         {1799, 8},
                         {1800, 9},
                         {1825, 9},
                         {2249, 9},
                         {2250, 10},
                         {2275, 10},
                         {999999, 10}})
        EXPECT_EQ(CityBuilder::GetLevelFromExperience(c.experience), c.level) << c.experience;
}

TEST(CityLevelsTest, EachLevelEndsWhereTheNextBeginsAndTheLastSpansFourHundredFifty) {
    struct Case {
        int32_t level, end;
    };
    // Level 0 ends at 0, which gives level 1 a start to count from. Levels outside the range, such
    // as 11 and -1, get the last level's end of 2700.
    for (const Case c : {Case{0, 0}, {1, 50}, {8, 1800}, {9, 2250}, {10, 2700}, {11, 2700}, {-1, 2700}})
        EXPECT_EQ(CityBuilder::GetExperienceRequiredForLevel(c.level), c.end) << c.level;
    // The bar shows the share of the current level: 1825 is 25 past the start of level 9 at 1800,
    // and that level spans 2250 - 1800 = 450.
    EXPECT_FLOAT_EQ(CityBuilder::CalculateTargetExpSliderValue(1825), 25.0f / 450.0f);
    EXPECT_FLOAT_EQ(CityBuilder::CalculateTargetExpSliderValue(0), 0.0f);
    // Level 10 runs from 2250 to 2700, so 2475 lies 225 of 450 along, exactly half.
    EXPECT_FLOAT_EQ(CityBuilder::CalculateTargetExpSliderValue(2475), 0.5f);
}

// Both helpers read what the screen shows, which can trail the stored experience while the bar is
// still moving.
class CityBuilderTest : public CityFixture {
protected:
    float Bar() const { return builder->expSlider->Value(); }
    std::string LevelText() const { return builder->expLevelText->text(); }
};

TEST_F(CityBuilderTest, ABuildingAt1790ReachesLevelNinePaysTenAndRefillsTheBarFromNothing) {
    Storage::BuilderExperience.Set(1790);
    Storage::Hammers.Set(1);
    Enter(false);
    EXPECT_EQ(LevelText(), "City Level 8");
    // Level 8 runs from 1400 to 1800, so the bar enters at 390 / 400 = 0.975, almost full.
    EXPECT_FLOAT_EQ(Bar(), (1790.0f - 1400.0f) / 400.0f);
    const int64_t coins = Storage::CurrencyMain.Get();
    Build(0);
    // One building is worth 35 experience: 1790 + 35 = 1825, which crosses 1800 and so pays for
    // the new level at once, before the bar has moved.
    EXPECT_EQ(Storage::BuilderExperience.Get(), 1825);
    EXPECT_EQ(Storage::CurrencyMain.Get(), coins + CityBuilder::CURRENCY_PER_LEVEL_ADVANCE);
    float highest = Bar();
    const float built = engine::Time::time();
    // The full bar exists only for a moment in the animation, so each frame is sampled; a single
    // look after the wait would miss the peak.
    while (engine::Time::time() - built < 0.79f) {
        Frame();
        highest = std::max(highest, Bar());
    }
    Seconds(0.05f);
    EXPECT_GT(highest, 0.99f) << "the bar fills before the new level";
    EXPECT_LT(Bar(), 0.02f) << "and starts again from nothing";
    EXPECT_EQ(LevelText(), "City Level 9");
    Seconds(1.0f);
    EXPECT_NEAR(Bar(), 25.0f / 450.0f, 1e-3f);
}

TEST_F(CityBuilderTest, TheLastLevelIsReachedOnceAndLaterBuildingsEarnNoExperience) {
    Storage::BuilderExperience.Set(2240);
    Storage::Hammers.Set(2);
    Enter(false);
    Build(0);
    // 2240 + 35 = 2275 passes 2250 and reaches level 10, the last. Experience is not cut back to
    // the boundary.
    EXPECT_EQ(Storage::BuilderExperience.Get(), 2275);
    EXPECT_EQ(CityBuilder::GetCurrentExpLevel(), 10);
    Seconds(2.0f);
    changer->ChangeToMain();
    Enter(false);
    // At the last level the bar enters full, although the plain calculation for 2275 would give 25
    // / 450.
    EXPECT_FLOAT_EQ(Bar(), 1.0f);
    EXPECT_EQ(LevelText(), "City Level 10");
    const int64_t coins = Storage::CurrencyMain.Get();
    // The building still counts towards the total, but experience and coins stay as they were, so
    // no level can be paid for twice.
    Build(1);
    EXPECT_EQ(Storage::BuiltTotal.Get(), 2);
    EXPECT_EQ(Storage::BuilderExperience.Get(), 2275);
    EXPECT_EQ(Storage::CurrencyMain.Get(), coins);
}

TEST_F(CityBuilderTest, CollectedGroundCoinsComeBackAfterAnHourOfTheLocalClockNotBefore) {
    struct Case {
        int minutesAgo;
        bool refilled;
    };
    // The two cases lie a minute either side of the hour, and each ends by leaving so that the
    // next entry checks the clock afresh.
    for (const Case c : {Case{59, false}, Case{61, true}}) {
        // The cast makes the product 64-bit before it is scaled to ticks.
        const DateTime last{DateTime::Now().ticks - int64_t(c.minutesAgo) * 60 * DateTime::TicksPerSecond,
                            Tarvex::DateTimeKind::Local};
        Storage::PreviousGroundCoinsRefillTime.Set(last);
        // The first and last of the nine grounds are marked, so a refill that stopped short of the
        // end would be noticed.
        Storage::GroundCoinsUsed.Set(0, true);
        Storage::GroundCoinsUsed.Set(8, true);
        Enter(false);
        EXPECT_EQ(Ground(0).AreCoinsReady(), c.refilled) << c.minutesAgo;
        EXPECT_EQ(Storage::GroundCoinsUsed.Get(8), !c.refilled) << c.minutesAgo;
        EXPECT_EQ(Shown(Interface(0).coinsButton), c.refilled) << c.minutesAgo;
        const DateTime stored = Storage::PreviousGroundCoinsRefillTime.Get();
        // A refill starts the hour again from this entry.
        const DateTime expected = c.refilled ? DateTime::Now() : last;
        // The clock moves on between the entry and this check, so the times may differ by up to
        // five seconds.
        EXPECT_LT(std::abs(stored.ticks - expected.ticks), 5 * DateTime::TicksPerSecond) << c.minutesAgo;
        changer->ChangeToMain();
    }
}

TEST_F(CityBuilderTest, TheSavedHistoryIsReplayedInConstructionOrder) {
    // The key is the position in construction order across all grounds, and the value is the
    // building chosen there, from 0 to 2.
    Storage::BuiltBuildings.Set(0, 2);
    Storage::BuiltBuildings.Set(1, 0);
    Storage::BuiltBuildings.Set(2, 1);
    Storage::BuiltTotal.Set(3);
    Enter(false);
    ASSERT_EQ(Ground(0).BuildPoints.size(), 3u);
    EXPECT_EQ(ShownChoice(0, 0), 2);
    EXPECT_EQ(ShownChoice(0, 1), 0);
    EXPECT_EQ(ShownChoice(0, 2), 1);
    EXPECT_TRUE(Ground(0).IsFullyBuilt);
    // The fourth build point, the next ground's first, is the one to build.
    EXPECT_EQ(Manager().ActiveGroundIndex, 1);
    EXPECT_EQ(Ground(1).ActivePointIndex, 0);
    // -1 means no building is shown at that point.
    EXPECT_EQ(ShownChoice(1, 0), -1);
    EXPECT_EQ(builder->BuildIndex, 3);
    // The built ground and the one under construction are shown at once, the rest not yet.
    for (int i = 0; i < 9; ++i)
        EXPECT_FLOAT_EQ(Ground(i).transform().LocalScale().x, i <= 1 ? 1.0f : 0.0f) << i;
    EXPECT_TRUE(Shown(Interface(1).coinsButton)) << "no hammer, so its coins are on offer";
}

TEST_F(CityBuilderTest, SavedChoicesAndTotalsOutsideTheirRangeAreSkippedAndTheHistoryMended) {
    struct Case {
        const char* what;
        std::vector<int32_t> choices;
        int32_t total;
        std::vector<int32_t> built;  // what stands at the first build points afterwards
        const char* logged;
    };
    // For the first case, 1, 7, 2 with a total of 3 loses the 7: the 2 moves up to the second
    // point, and the saved total becomes 2.
    const std::vector<Case> cases = {
        {"a choice above 2", {1, 7, 2}, 3, {1, 2}, "chose 7"},
        {"a negative choice", {-1, 0}, 2, {0}, "chose -1"},
        {"a negative total", {1, 1}, -4, {}, "built total -4"},
        {"a total past the last build point", {0}, 1000, {}, "built total 1000"},
    };
    for (const Case& c : cases) {
        // Clears what the previous case saved, so its choices cannot fill gaps in this one.
        engine::Prefs::DeleteAll();
        log.Clear();
        for (size_t k = 0; k < c.choices.size(); ++k) Storage::BuiltBuildings.Set(int32_t(k), c.choices[k]);
        Storage::BuiltTotal.Set(c.total);
        // The total past the end needs the number of build points, so a city that still reports
        // none is entered once first.
        if (c.total == 1000 && BuildPointCount() == 0) Enter(false), changer->ChangeToMain();
        if (c.total == 1000)
            for (int k = 0; k < BuildPointCount(); ++k) Storage::BuiltBuildings.Set(k, k % 3);
        Enter(false);
        EXPECT_TRUE(log.Contains(c.logged)) << c.what;
        // A total that is too large is cut to the number of build points; in the other cases it
        // equals the number of choices that survived.
        const int32_t expectedTotal = c.total == 1000 ? BuildPointCount() : int32_t(c.built.size());
        EXPECT_EQ(Storage::BuiltTotal.Get(), expectedTotal) << c.what;
        EXPECT_EQ(builder->BuildIndex, expectedTotal) << c.what;
        for (size_t k = 0; k < c.built.size(); ++k) {
            EXPECT_EQ(ShownChoice(0, int(k)), c.built[k]) << c.what << " point " << k;
            EXPECT_EQ(Storage::BuiltBuildings.Get(int32_t(k)), c.built[k]) << c.what;
        }
        EXPECT_EQ(builder->AllGroundsFullyBuilt(), c.total == 1000) << c.what;
        changer->ChangeToMain();
        // The next entry finds the mended history and has nothing more to say.
        log.Clear();
        // A silent second entry shows that the repair was written back to storage and not just
        // applied to the view.
        Enter(false);
        EXPECT_FALSE(log.Contains("City builder: saved")) << c.what;
        changer->ChangeToMain();
    }
}

TEST_F(CityBuilderTest, TwoBuildingsThroughTheTapsStandAgainAtTheNextEntry) {
    Storage::Hammers.Set(2);
    Enter(false);
    EXPECT_TRUE(Shown(Interface(0).buildButton));
    EXPECT_EQ(builder->builderTitleText->text(), CityBuilder::TAP_HAMMER_TEXT);
    TapUi(Interface(0).buildButton);
    EXPECT_TRUE(builder->Choosing());
    EXPECT_EQ(builder->builderTitleText->text(), CityBuilder::TAP_BUILDING_TEXT);
    EXPECT_TRUE(Shown(builder->tapToSelectGameobject)) << "the hint shows the first time";
    Seconds(0.8f);
    // Cleared just before the pedestal tap, so a request found afterwards comes from the pick and
    // not from an earlier button.
    engine::Haptics::ClearRequests();
    TapPedestal(2);
    EXPECT_EQ(builder->activeBuildIndex, 2);
    EXPECT_TRUE(Shown(builder->BuildButton));
    EXPECT_FALSE(Shown(builder->tapToSelectGameobject));
    EXPECT_EQ(ShownChoice(0, 0), 2);
    EXPECT_FALSE(engine::Haptics::Requests().empty());
    Seconds(0.3f);
    TapUi(builder->BuildButton);
    EXPECT_FALSE(builder->Choosing());
    EXPECT_EQ(Storage::BuiltTotal.Get(), 1);
    EXPECT_EQ(Storage::Hammers.Get(), 1);
    Seconds(1.0f);
    BuildThroughTaps(1);
    EXPECT_FALSE(Shown(builder->tapToSelectGameobject)) << "the hint shows once";
    EXPECT_EQ(Storage::BuiltTotal.Get(), 2);
    EXPECT_EQ(Storage::Hammers.Get(), 0);
    EXPECT_FALSE(Shown(Interface(0).buildButton)) << "no hammer left to offer";
    changer->ChangeToMain();
    EXPECT_TRUE(main->ActiveSelf());
    Enter(false);
    EXPECT_EQ(ShownChoice(0, 0), 2);
    EXPECT_EQ(ShownChoice(0, 1), 1);
    // Two of the first ground's three points are built, so the next one to build is index 2.
    EXPECT_EQ(Ground(0).ActivePointIndex, 2);
}

TEST_F(CityBuilderTest, ABuildingIsConfirmedOncePerHammerHoweverFastTheButtonIsTapped) {
    Storage::Hammers.Set(3);
    Enter(false);
    Build(1);
    // The first confirmation used up the pick, so these repeats find nothing to confirm although
    // two hammers are left.
    builder->OnFinishBuildButtonClicked();
    builder->OnFinishBuildButtonClicked();
    EXPECT_EQ(Storage::Hammers.Get(), 2);
    EXPECT_EQ(Storage::BuiltTotal.Get(), 1);
    // Through the button: a second tap after the first has been taken finds nothing to confirm.
    Seconds(1.0f);
    TapUi(Interface(0).buildButton);
    Seconds(0.8f);
    TapPedestal(0);
    Seconds(0.3f);
    const engine::GameObject& button = *builder->BuildButton.Get();
    TapUi(button);
    Seconds(0.3f);
    // The button is forced back on so that the second tap can reach it; the protection must lie in
    // the handler, not in the button being hidden.
    builder->BuildButton->SetActive(true);
    TapUi(button);
    EXPECT_EQ(Storage::Hammers.Get(), 1);
    EXPECT_EQ(Storage::BuiltTotal.Get(), 2);
    // A pick alone spends nothing; a confirmation needs a pick.
    builder->OnBuildSelectionButtonClicked(*Manager().ActiveGround.Get());
    builder->OnFinishBuildButtonClicked();
    EXPECT_EQ(Storage::Hammers.Get(), 1);
}

TEST_F(CityBuilderTest, TheHammerAndTheBuildingItBuysAreStoredInOneWrite) {
    Storage::Hammers.Set(1);
    // 40 + 35 = 75 crosses the boundary at 50, so this one confirmation also pays level coins and
    // the write has to cover them too.
    Storage::BuilderExperience.Set(40);
    Enter(false);
    builder->OnBuildSelectionButtonClicked(*Manager().ActiveGround.Get());
    builder->OnButtonClicked(1);
    // Read after the pick, so that a write made while choosing would not be counted against the
    // confirmation.
    const uint64_t before = store->Writes();
    builder->OnFinishBuildButtonClicked();
    EXPECT_EQ(store->Writes(), before + 1) << "hammer, history, total, experience and level coins together";
    EXPECT_EQ(Storage::Hammers.Get(), 0);
    EXPECT_EQ(Storage::BuiltBuildings.Get(0), 1);
    EXPECT_EQ(Storage::BuiltTotal.Get(), 1);
    EXPECT_EQ(Storage::BuilderExperience.Get(), 75);
    EXPECT_EQ(Storage::CurrencyMain.Get(), CityBuilder::CURRENCY_PER_LEVEL_ADVANCE);
}

TEST_F(CityBuilderTest, GroundCoinsAreCreditedOncePerGroundWhateverIsTappedTwice) {
    Storage::Hammers.Set(1);
    // Three buildings fill the first ground, so its coins are on offer even though a hammer is
    // held; building goes on at the second ground.
    Storage::BuiltTotal.Set(3);
    Enter(false);
    ASSERT_TRUE(Shown(Interface(0).coinsButton));
    builder->OnGroundCoinsClicked(Ground(0));
    builder->OnGroundCoinsClicked(Ground(0));
    EXPECT_EQ(Storage::CurrencyMain.Get(), CityBuilder::CURRENCY_PER_GROUND_COINS_COLLECT);
    EXPECT_TRUE(Storage::GroundCoinsUsed.Get(0));
    EXPECT_FALSE(Shown(Interface(0).coinsButton));
    // During a flight to the ground being built, the first ground's coins are already gone.
    builder->OnBuildSelectionButtonClicked(Ground(1));
    builder->OnGroundCoinsClicked(Ground(0));
    EXPECT_EQ(Storage::CurrencyMain.Get(), CityBuilder::CURRENCY_PER_GROUND_COINS_COLLECT);
    // The next entry within the hour offers them no more.
    Seconds(1.5f);
    changer->ChangeToMain();
    // The used flag is saved, so a new visit neither shows the button nor pays when the handler is
    // called directly.
    Enter(false);
    EXPECT_FALSE(Shown(Interface(0).coinsButton));
    builder->OnGroundCoinsClicked(Ground(0));
    EXPECT_EQ(Storage::CurrencyMain.Get(), CityBuilder::CURRENCY_PER_GROUND_COINS_COLLECT);
}

TEST_F(CityBuilderTest, EverythingIsBuiltOnceTheLastGroundIsFull) {
    // This first visit comes before the points are counted, because the history below must stop
    // exactly one short of that count.
    Enter(false);
    changer->ChangeToMain();
    const int points = BuildPointCount();
    ASSERT_GE(int(Manager().Grounds.size()), 9);
    for (int k = 0; k < points - 1; ++k) Storage::BuiltBuildings.Set(k, k % 3);
    Storage::BuiltTotal.Set(points - 1);
    Storage::Hammers.Set(2);
    Enter(false);
    EXPECT_FALSE(builder->AllGroundsFullyBuilt());
    EXPECT_EQ(log.Count(BuildGroundManager::ALL_BUILT_LOG), 0);
    Build(0);
    EXPECT_TRUE(builder->AllGroundsFullyBuilt());
    EXPECT_EQ(log.Count(BuildGroundManager::ALL_BUILT_LOG), 1);
    // The index stays on the last ground instead of running past the end, so it still names a
    // valid ground when nothing is left to build.
    EXPECT_EQ(Manager().ActiveGroundIndex, int(Manager().Grounds.size()) - 1);
    for (const auto& g : Manager().Grounds) {
        EXPECT_TRUE(g->IsFullyBuilt);
        EXPECT_FALSE(Shown(g->builderPlatformCanvas->buildButton))
            << "a hammer is left, but nothing to build";
    }
    // Tries to build once more with the one hammer left; neither the hammer nor the total may
    // change.
    Build(1);
    EXPECT_EQ(Storage::Hammers.Get(), 1);
    EXPECT_EQ(Storage::BuiltTotal.Get(), points);
}

// The gems are the city's: with the hammers spent, the hammer's panel offers one more for them.
class CityHammerOfferTest : public CityBuilderTest {
protected:
    // Writes the stored count and then reloads, because the resource keeps its own Count, which
    // would otherwise still hold the old value.
    void HaveGems(int stored) {
        engine::Prefs::SetInt(builder->gems->Key(), stored);
        builder->gems->Load();
    }
    engine::GameObject& Offer() const { return builder->hammerOfferButton->gameObject(); }
    bool OfferShown() const { return Offer().ActiveInHierarchy(); }
    // The default of -999 tells a missing entry apart from a stored zero.
    int StoredGems() const { return engine::Prefs::GetInt(builder->gems->Key(), -999); }
};

TEST_F(CityHammerOfferTest, ATapPaysTheGemsAndTheHammerInOneWriteAndTheHammerBuilds) {
    ASSERT_NE(builder->gems, nullptr);
    // The sums below rest on this price: 30 - 25 = 5 gems remain, which is too few for a second
    // hammer.
    ASSERT_EQ(builder->hammerGemPrice, 25);
    HaveGems(30);
    Storage::Hammers.Set(0);
    Enter(false);
    ASSERT_TRUE(OfferShown());
    EXPECT_EQ(builder->hammerOfferText->text(), "A HAMMER FOR 25");
    EXPECT_FALSE(Shown(Interface(0).buildButton));
    const uint64_t writes = store->Writes();
    TapUi(Offer());
    EXPECT_EQ(store->Writes(), writes + 1) << "the gems paid and the hammer bought together";
    EXPECT_EQ(StoredGems(), 5);
    EXPECT_EQ(builder->gems->Count, 5);
    EXPECT_EQ(Storage::Hammers.Get(), 1);
    EXPECT_EQ(builder->currencyTextHammers->text(), "1");
    EXPECT_FALSE(OfferShown()) << "a hammer is there to spend";
    ASSERT_TRUE(Shown(Interface(0).buildButton));
    BuildThroughTaps(0);
    EXPECT_EQ(Storage::BuiltTotal.Get(), 1);
    EXPECT_EQ(Storage::Hammers.Get(), 0);
    // Five gems fall short: the offer stays, greyed with its price, and a tap takes nothing.
    ASSERT_TRUE(OfferShown());
    EXPECT_EQ(builder->hammerOfferText->text(), "A HAMMER FOR 25");
    const uint64_t shortWrites = store->Writes();
    TapUi(Offer());
    // Called directly as well as tapped, so the handler itself must refuse when the gems fall
    // short, whatever state the button is in.
    builder->OnBuyHammerClicked();
    EXPECT_EQ(store->Writes(), shortWrites);
    EXPECT_EQ(StoredGems(), 5);
    EXPECT_EQ(Storage::Hammers.Get(), 0);
}

TEST_F(CityHammerOfferTest, NoOfferWhileAHammerIsLeftInAttackModeOrWithNothingToBuild) {
    // With 500 gems the price is never the obstacle, so each refusal below comes from its own
    // condition: a hammer in hand, attack mode, or a finished city.
    HaveGems(500);
    Storage::Hammers.Set(2);
    Enter(false);
    EXPECT_FALSE(OfferShown());
    builder->OnBuyHammerClicked();
    EXPECT_EQ(Storage::Hammers.Get(), 2);
    changer->ChangeToMain();
    Storage::Hammers.Set(0);
    // No hammer is left here, so attack mode alone has to hold the purchase back.
    Enter(true);
    builder->OnBuyHammerClicked();
    EXPECT_FALSE(OfferShown());
    EXPECT_EQ(Storage::Hammers.Get(), 0);
    Seconds(1.5f);
    changer->ChangeToMain();
    const int points = BuildPointCount();
    for (int k = 0; k < points; ++k) Storage::BuiltBuildings.Set(k, k % 3);
    Storage::BuiltTotal.Set(points);
    Enter(false);
    EXPECT_FALSE(OfferShown()) << "a hammer would buy nothing";
    // Checked once at the end, this covers the whole test: none of the refused purchases took
    // gems.
    EXPECT_EQ(StoredGems(), 500);
}

}  // namespace
}  // namespace city_test
