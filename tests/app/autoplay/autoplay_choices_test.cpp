// The bot's decisions that can go wrong without anything failing loudly: what it buys, where it
// puts a tower, which dialog button it takes, what it sells, and whether it counts as stuck.
#include <gtest/gtest.h>

#include <optional>
#include <vector>

#include "app/autoplay/battle_player.h"
#include "app/autoplay/bot_walker.h"
#include "app/autoplay/dialog_taker.h"
#include "app/autoplay/economy_player.h"
#include "app/autoplay/progress_meter.h"

namespace {

using app::BattlePlayer;
using Purchase = BattlePlayer::Purchase;

constexpr int kMelee = 0, kArcher = 1, kCannon = 2;

struct ChooseCase {
    const char* what;
    BattlePlayer::Offers offers;
    int64_t coins;
    Purchase::Kind kind;
    int which;  // tower kind, or the tower to upgrade
};

TEST(AutoplayChoose, BuysTheCheapestOfferItCanPayWithMeleeAndArchersHeldBack) {
    const std::vector<ChooseCase> cases = {
        {"nothing affordable", {{40, 50, 80}, {}, {}}, 39, Purchase::None, 0},
        // Melee first would leave nothing to shoot what it holds up.
        {"no melee before a ranged tower", {{40, 50, 80}, {}, {}}, 60, Purchase::Tower, kArcher},
        {"melee once an archer stands", {{40, 50, 80}, {0}, {kArcher}}, 60, Purchase::Tower, kMelee},
        {"one melee for two ranged", {{40, 50, 80}, {0, 0}, {kArcher, kMelee}}, 60, Purchase::Tower, kArcher},
        {"a refused kind is skipped",
         {{std::nullopt, std::nullopt, 8}, {}, {}},
         100,
         Purchase::Tower,
         kCannon},
        // Shield-bearers need blasts: the bot saves for a cannon rather than a third archer.
        {"a cannon before more archers",
         {{std::nullopt, 50, 80}, {0, 0}, {kArcher, kArcher}},
         60,
         Purchase::None,
         0},
        {"archers again once a cannon stands",
         {{std::nullopt, 50, 80}, {0, 0, 0}, {kArcher, kArcher, kCannon}},
         60,
         Purchase::Tower,
         kArcher},
        {"archers go on where no cannon is offered",
         {{std::nullopt, 50, std::nullopt}, {0, 0}, {kArcher, kArcher}},
         60,
         Purchase::Tower,
         kArcher},
        {"an upgrade cheaper than a tower",
         {{60, 75, 120}, {50, 0}, {kArcher, kMelee}},
         80,
         Purchase::Upgrade,
         0},
        {"a tower at the top level is no offer",
         {{60, 75, 120}, {0, 0}, {kArcher, kCannon}},
         59,
         Purchase::None,
         0},
    };
    for (const ChooseCase& c : cases) {
        const Purchase p = BattlePlayer::Choose(c.offers, c.coins);
        EXPECT_EQ(p.kind, c.kind) << c.what;
        if (p.kind == Purchase::Tower) {
            EXPECT_EQ(p.towerKind, c.which) << c.what;
        } else if (p.kind == Purchase::Upgrade) {
            EXPECT_EQ(p.towerIndex, c.which) << c.what;
        }
        EXPECT_LE(p.price, c.coins) << c.what;
    }
}

TEST(AutoplayBestSpot, CoversTheMostRoadAndKeepsClearOfTowers) {
    // A road along x = 0 from z = 0 to z = 9; spots beside its middle, its end, and far off.
    std::vector<glm::vec3> road;
    for (int z = 0; z < 10; ++z) road.emplace_back(0.0f, 0.0f, float(z));
    const std::vector<BattlePlayer::Spot> spots = {
        {{10, 10}, {2.0f, 0.0f, 9.5f}},   // the end: covers few tiles
        {{20, 20}, {2.0f, 0.0f, 4.5f}},   // the middle: covers most
        {{30, 30}, {30.0f, 0.0f, 4.5f}},  // out of reach of the road
    };
    const auto best = BattlePlayer::BestSpot(spots, road, {}, 3.0f, 1.6f);
    ASSERT_TRUE(best);
    EXPECT_EQ(best->screen, glm::vec2(20, 20));
    // A tower already on the middle spot sends the next one to the end.
    const auto next = BattlePlayer::BestSpot(spots, road, {{2.5f, 0.0f, 4.0f}}, 3.0f, 1.6f);
    ASSERT_TRUE(next);
    EXPECT_EQ(next->screen, glm::vec2(10, 10));
    // No spot reaches the road: none, rather than a tower that never fires.
    EXPECT_FALSE(BattlePlayer::BestSpot({spots[2]}, road, {}, 3.0f, 1.6f));
}

TEST(AutoplayDialogs, TakesTheWayOnAndRefusesOnlyWhenNothingElseShows) {
    using app::DialogTaker;
    EXPECT_LT(DialogTaker::Rank("Claim Button", false), DialogTaker::Rank("Continue Button", false));
    EXPECT_LT(DialogTaker::Rank("Chest 3", false), DialogTaker::Rank("Continue Button", false));
    EXPECT_EQ(DialogTaker::Rank("No Thanks", false), -1);
    EXPECT_EQ(DialogTaker::Rank("Gift No Thanks", false), -1);
    EXPECT_GT(DialogTaker::Rank("No Thanks", true), DialogTaker::Rank("Continue Button", true));
    // The chests' way out once the keys are spent.
    EXPECT_GE(DialogTaker::Rank("More Keys No Thanks", true), 0);
    // Paid with an advert or gems, or a setting: never, however long the dialog stays.
    for (const char* never : {"More Keys Button", "Auto Equip", "Unlock Button", "Next Page"})
        EXPECT_EQ(DialogTaker::Rank(never, true), -1) << never;
}

TEST(AutoplayDialogs, ClaimsTheMultiplierOnTheBestZoneOrAfterWaitingLong) {
    using app::DialogTaker;
    // The arrow is read again as the tap lifts two frames later: one about to leave the zone is
    // let go, one about to enter it is taken.
    EXPECT_TRUE(DialogTaker::ClaimNow(0, 20, 90, 1.0));
    EXPECT_FALSE(DialogTaker::ClaimNow(60, 40, 90, 1.0));
    EXPECT_TRUE(DialogTaker::ClaimNow(-100, 40, 90, 1.0));
    EXPECT_FALSE(DialogTaker::ClaimNow(200, 40, 90, 1.0));
    EXPECT_TRUE(DialogTaker::ClaimNow(200, 40, 90, 10.0));
}

TEST(AutoplayEconomy, SellsOnlyWhatTheSitesDoNotNeedUnlessCoinsAreWanted) {
    using app::EconomyPlayer;
    EXPECT_EQ(EconomyPlayer::BatchesToSell(45, 20, false), 2);
    EXPECT_EQ(EconomyPlayer::BatchesToSell(15, 20, false), 0);
    EXPECT_EQ(EconomyPlayer::BatchesToSell(15, 20, true), 1);
    EXPECT_EQ(EconomyPlayer::BatchesToSell(9, 0, true), 0);
    EXPECT_TRUE(EconomyPlayer::WorthPaying(20, 20));
    EXPECT_FALSE(EconomyPlayer::WorthPaying(10, 20));
    EXPECT_TRUE(EconomyPlayer::WorthPaying(40, 300));
    EXPECT_FALSE(EconomyPlayer::WorthPaying(5, 0));
}

TEST(AutoplayProgress, CountsRisesAndIgnoresFallsAndResets) {
    app::ProgressMeter meter;
    EXPECT_FALSE(meter.Read({10, 3}));  // the first reading is the baseline
    EXPECT_FALSE(meter.Read({2, 3}));   // coins spent
    EXPECT_TRUE(meter.Read({2, 4}));    // a lab step
    // A new world sets the lab back to nothing: not a step backwards, and the next step counts.
    EXPECT_FALSE(meter.Read({2, 0}));
    EXPECT_TRUE(meter.Read({2, 1}));
    EXPECT_EQ(meter.Total(), 2);
}

TEST(AutoplayMap, PlacesGroundPointsInTheirPartOfTheMap) {
    using app::BotWalker;
    EXPECT_EQ(BotWalker::PartAt({0, 0, 0}), "");
    EXPECT_EQ(BotWalker::PartAt({9.6f, 0, 25}), "North Bank");
    EXPECT_EQ(BotWalker::PartAt({4, 0, 42.4f}), "Battle");
    EXPECT_EQ(BotWalker::PartAt({26, 0, 0}), "East Field");
    EXPECT_EQ(BotWalker::PartAt({13, 0, -16}), "The Yard");
    // The river and the hedges between parts belong to none.
    EXPECT_EQ(BotWalker::PartAt({9.6f, 0, 17.5f}), "");
}

}  // namespace
