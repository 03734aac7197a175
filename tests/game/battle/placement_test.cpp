/*
 * Drives the tower shop with simulated touches: a press on a shop button starts a drag, the spots
 * dragged over settle a verdict, and the release either buys the dragged tower or discards it.
 * PlacementTest builds the shop inside the arena and keeps pointers to its drag handler and its
 * selection component. SelectionTest adds one standing melee tower and the battle view, so that
 * towers can be tapped and upgraded. Results are read from the shared coin resource, the arena's
 * tower list, the stored preferences and the dialogs, with short waits wherever a dialog has to
 * pop in or out first.
 */
#include <gtest/gtest.h>
#include <cmath>
#include <functional>
#include <utility>
#include <vector>

#include "battle_fixture.h"
#include "engine/physics/collider.h"
#include "engine/render/circle_renderer.h"
#include "engine/render/material.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/battle/battle_camera_switcher.h"
#include "game/battle/td_drag_drop.h"
#include "game/battle/tower_selection.h"
#include "game/battle/turret_costs.h"
#include "game/core/core_events.h"
#include "game/ui/ui_dialog.h"

namespace battle_test {
namespace {

using TD::TDDragDrop;
using TD::TowerSelection;
using TD::TurretCosts;

// The three spots share x = 8 and differ only in z. Kind 0 is accepted at z 0, kinds 1 and 2 at z
// 4, and at z -8 a drag leaves the verdict as it was.
constexpr glm::vec3 kRoad{8, 0, 0};
constexpr glm::vec3 kGround{8, 0, 4};
constexpr glm::vec3 kNeither{8, 0, -8};

// The shop of tests/game/battle/fixtures/battle/templates/Pieces/Shop.json over the test arena: melee
// costs 25 then 40, archer 30 then 50, cannon 50 then 80; its buttons sit along the bottom edge.
class PlacementTest : public BattleFixture {
protected:
    void SetUp() override {
        Start([this](Level& world) {
            shop = content->Instantiate("Shop");
            drag = world.gameObject().AddComponent<TDDragDrop>();
            // The order of these names fixes the kind numbers used below: 0 is melee, 1 archer, 2
            // cannon. Button() and Costs() take the same numbers, so a reordering here has to be
            // followed there.
            for (const char* kind : {"Buy Panel/Melee", "Buy Panel/Archer", "Buy Panel/Cannon"})
                drag->TurretCosts.emplace_back(
                    shop->transform().Find(kind)->gameObject().GetComponent<TurretCosts>());
            drag->BuyTowerDialog = shop->transform().Find("Buy Panel")->gameObject().GetComponent<UIDialog>();
        });
        // Has to wait until Start has returned, because the shop pointer is set in its callback.
        selection = shop->GetComponentInChildren<TowerSelection>();
        drag->BuyTowerDialog->Show();
        Seconds(0.4f);
    }

    // Buttons are 300 apart from x = 150, so kind 2 is pressed at 150 + 300 * 2 = 750.
    static glm::vec2 Button(int kind) { return {150.0f + 300.0f * float(kind), 1770.0f}; }
    // Valid for kinds 0 to 2, the entries SetUp adds; nothing checks the index here.
    TurretCosts& Costs(int kind) { return *drag->TurretCosts[size_t(kind)].Get(); }
    // A tower still being dragged is not in this list; it joins on an accepted release. That is
    // why a count taken in the middle of a drag can serve as the "before" value.
    size_t Standing() const { return TD::TowerDefense::Current()->Towers.size(); }
    // Judges a dialog by whether it takes touches, not by its scale or active flag. Callers first
    // wait out the pop animation.
    bool Visible(const UIDialog& d) const { return d.canvasGroup()->BlocksRaycasts; }

    // Presses a shop button, drags over each spot in turn and lets go over the last.
    void DragTower(int kind, std::initializer_list<glm::vec3> path) {
        // The release happens at the last spot already dragged over, so the verdict comes from the
        // moves before it. An empty path would let go over the world's origin.
        Press(Button(kind));
        glm::vec3 last{};
        for (const glm::vec3& p : path) {
            DragTo(ScreenOf(p));
            last = p;
        }
        Release(ScreenOf(last));
        Seconds(0.4f);  // the shop pops back in
    }
    // Raises the switcher's event directly instead of operating a switcher. The selection tests
    // call it before they tap.
    void EnterBattleView() { TD::BattleCameraSwitcher::ShowingTDView.Raise(); }

    // Borrowed from the scene: SetUp fills them in and nothing here deletes them.
    engine::GameObject* shop = nullptr;
    TDDragDrop* drag = nullptr;
    TowerSelection* selection = nullptr;
};

// All six drags run in one world, so each case compares with the counts taken just before its own
// release and not with fixed numbers.
TEST_F(PlacementTest, VerdictDependsOnTheKindAndTheGroundBeneath) {
    struct Case {
        int kind;
        glm::vec3 spot;
        bool allowed;
    };
    const Case cases[] = {{0, kRoad, true},   {0, kGround, false}, {1, kRoad, false},
                          {1, kGround, true}, {2, kRoad, false},   {2, kGround, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "kind " << c.kind << " at z " << c.spot.z);
        // Keeps money out of the verdict: the three accepted cases cost 25 + 30 + 50 = 105 of the
        // 600 coins added in total.
        coin->Add(100);
        Press(Button(c.kind));
        // The press alone must already have produced the tower, before any move. The checks below
        // go through this pointer, hence the ASSERT.
        TD::Tower* tower = drag->SelectedTower.Get();
        ASSERT_NE(tower, nullptr);
        // During the drag the blockade is off and the range is shown; once the tower is placed,
        // the two are the other way round.
        EXPECT_FALSE(tower->SpawnBlockade->ActiveSelf());
        EXPECT_TRUE(tower->RangeRenderer->gameObject().ActiveSelf());
        DragTo(ScreenOf(c.spot));
        EXPECT_EQ(drag->CanAccept(), c.allowed);
        EXPECT_EQ(tower->OutlineColor(),
                  c.allowed ? TD::Tower::OUTLINE_ALLOWED : TD::Tower::OUTLINE_FORBIDDEN);
        EXPECT_EQ(tower->RangeRenderer->Color,
                  content->LoadAsset<engine::Material>(c.allowed ? "RangeOk" : "RangeNo").Color);
        // The spot goes from world to screen and back to the world, so the position is compared
        // with a small tolerance.
        EXPECT_NEAR(tower->transform().Position().x, c.spot.x, 0.05f) << "the tower follows the finger";
        const size_t before = Standing();
        const int coins = coin->Count;
        Release(ScreenOf(c.spot));
        Seconds(0.4f);
        EXPECT_EQ(Standing(), before + (c.allowed ? 1 : 0));
        // Compares two bools, so a refused case also proves that no coins were taken.
        EXPECT_EQ(coin->Count < coins, c.allowed);
        Frame();
        if (c.allowed) {
            TD::Tower* placed = TD::TowerDefense::Current()->Towers.back().Get();
            // The dragged object itself becomes the standing tower; no second one is made for the
            // arena.
            EXPECT_EQ(placed, tower);
            EXPECT_TRUE(placed->SpawnBlockade->ActiveSelf());
            EXPECT_FALSE(placed->RangeRenderer->gameObject().ActiveSelf());
            EXPECT_TRUE(placed->Trigger->Enabled());
            EXPECT_EQ(placed->OutlineColor(), TD::Tower::OUTLINE_NONE);
            // Park it out of the way of the next case.
            placed->transform().SetPosition({-30, 0, -30 - float(before)});
        }
    }
}

// Both towers are melee and the spot is road, so the ground would allow the second one. Only the
// first tower can turn the verdict, and the 75 coins left cover the second price of 40.
TEST_F(PlacementTest, AStandingTowersSpotIsForbiddenWhateverLiesBeneath) {
    coin->Add(100);
    DragTower(0, {kRoad});
    ASSERT_EQ(Standing(), 1u);
    TD::Tower* standing = TD::TowerDefense::Current()->Towers[0].Get();
    ASSERT_NEAR(standing->transform().Position().x, kRoad.x, 0.05f);
    ASSERT_TRUE(standing->SpawnBlockade->ActiveInHierarchy());
    Press(Button(0));
    // Starts with an allowed spot 3 units aside. A drag begins without acceptance, so going
    // straight to the tower's spot could not tell a refusal from a verdict never given.
    DragTo(ScreenOf(kRoad + glm::vec3(3, 0, 0)));
    EXPECT_TRUE(drag->CanAccept());
    DragTo(ScreenOf(kRoad));
    EXPECT_FALSE(drag->CanAccept());
    EXPECT_EQ(drag->SelectedTower->OutlineColor(), TD::Tower::OUTLINE_FORBIDDEN);
    Release(ScreenOf(kRoad));
    Frame();
    EXPECT_EQ(Standing(), 1u);
    EXPECT_EQ(drag->SelectedTower.Get(), nullptr) << "the release discarded it";
}

// A low camera sees a standing tower in front of the spots behind it: those spots stay free, and
// the tower's own spot stays refused.
TEST_F(PlacementTest, UnderALowCameraTheSpotBehindAStandingTowerIsFree) {
    // The spot lies 1.8 beyond the tower as seen from the camera, which stands 30 away at 35
    // degrees: about 24.6 back along x and 17.2 up.
    const glm::vec3 behind = kRoad + glm::vec3(1.8f, 0, 0);
    camera->transform().SetPosition(
        behind + 30.0f * glm::vec3(-std::cos(glm::radians(35.0f)), std::sin(glm::radians(35.0f)), 0));
    // Aims from the position just set, so it has to follow SetPosition. Both come before the first
    // ScreenOf, whose result depends on the camera.
    camera->transform().LookAt(behind);
    coin->Add(100);
    DragTower(0, {kRoad});
    ASSERT_EQ(Standing(), 1u);
    Press(Button(0));
    DragTo(ScreenOf(behind));
    EXPECT_TRUE(drag->CanAccept());
    DragTo(ScreenOf(kRoad));
    EXPECT_FALSE(drag->CanAccept());
    // Returns to the free spot, since the refusal over the tower would otherwise decide the
    // release. The two towers cost 25 + 40 = 65 of the 100 coins.
    DragTo(ScreenOf(behind));
    Release(ScreenOf(behind));
    Seconds(0.4f);
    EXPECT_EQ(Standing(), 2u);
}

// Ground that is neither road nor tower ground gives no new verdict, so the ground crossed before
// it decides. The second drag could pay its 40 from the remaining 75 coins, which leaves the
// refusal over kGround as the reason that the count stays at 1.
TEST_F(PlacementTest, ReleasingOverNeitherGroundKeepsTheLastVerdict) {
    coin->Add(100);
    DragTower(0, {kRoad, kNeither});
    EXPECT_EQ(Standing(), 1u) << "allowed over the road, so placed where it was let go";
    DragTower(0, {kGround, kNeither});
    EXPECT_EQ(Standing(), 1u);
}

// The first drag ends accepted. If that verdict carried over, the second release would buy a
// tower, as 75 coins are enough for the price of 40.
TEST_F(PlacementTest, EveryDragStartsWithoutAVerdict) {
    coin->Add(100);
    DragTower(0, {kRoad});
    ASSERT_EQ(Standing(), 1u);
    const int coins = coin->Count;
    DragTower(0, {kNeither});
    EXPECT_EQ(Standing(), 1u) << "never over allowed ground, so never placed";
    EXPECT_EQ(coin->Count, coins);
}

// Follows 40 coins: the first melee tower takes 25 and leaves 15, too few for the next one at 40
// or an archer at 30, so both buttons turn to their disabled look with the price on it.
TEST_F(PlacementTest, PricesFollowTheCurvesAndTheButtonsShowThem) {
    coin->Add(40);
    EXPECT_TRUE(Costs(0).EnabledButton->ActiveSelf());
    EXPECT_EQ(Costs(0).EnabledText->Value, "25");
    DragTower(0, {kRoad});
    EXPECT_EQ(coin->Count, 15);
    EXPECT_EQ(Costs(0).TurretsCount, 1);
    // The default of -1 tells a key that was never stored from a stored 0, which is what the reset
    // below has to leave behind.
    EXPECT_EQ(engine::Prefs::GetInt("TurretCosts0", -1), 1);
    EXPECT_FALSE(Costs(0).EnabledButton->ActiveSelf());
    EXPECT_TRUE(Costs(0).DisabledButton->ActiveSelf());
    EXPECT_EQ(Costs(0).DisabledText->Value, "40");
    EXPECT_EQ(Costs(1).DisabledText->Value, "30");
    // A press on a kind the player cannot afford starts nothing.
    Press(Button(0));
    EXPECT_EQ(drag->SelectedTower.Get(), nullptr);
    Release(Button(0));
    // The next world starts every price from the curve's start again.
    CoreEvents::OnNextWorldLoaded.Raise();
    EXPECT_EQ(Costs(0).TurretsCount, 0);
    EXPECT_EQ(engine::Prefs::GetInt("TurretCosts0", -1), 0);
    EXPECT_EQ(Costs(0).Price(), 25);
}

// What a kill right after a purchase would find: the coins paid and what they bought, together.
TEST_F(PlacementTest, EachPurchaseStoresItsPaymentWithWhatItBought) {
    // buy runs one purchase through the controls, and bought lists the keys and values it must
    // have stored. The cases share a world and depend on their order: the archer expects
    // TowersCount 2, and the upgrade goes to the tower that the first case placed.
    struct Case {
        const char* what;
        int price;
        std::function<void()> buy;
        std::vector<std::pair<const char*, int>> bought;
    };
    const Case cases[] = {
        {"a melee tower", 25, [&] { DragTower(0, {kRoad}); }, {{"TowersCount", 1}, {"TurretCosts0", 1}}},
        {"an archer", 30, [&] { DragTower(1, {kGround}); }, {{"TowersCount", 2}, {"TurretCosts1", 1}}},
        {"a tower upgrade",
         30,
         [&] {
             EnterBattleView();
             selection->SelectTower(*TD::TowerDefense::Current()->Towers.at(0).Get());
             selection->UpgradeTowerClicked();
         },
         {{"TowerLevel0", 1}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        coin->Add(c.price + 5);
        // Stores the unpaid amount first. In the first case 30 coins are in the store, and the
        // check finds 5 there only if the purchase itself stored its payment.
        coin->Save();
        const int before = coin->Count;
        c.buy();
        ASSERT_EQ(coin->Count, before - c.price);
        EXPECT_EQ(engine::Prefs::GetInt(coin->Key(), -1), coin->Count);
        for (const auto& [key, value] : c.bought) EXPECT_EQ(engine::Prefs::GetInt(key, -1), value) << key;
        Seconds(0.4f);
    }
}

TEST_F(PlacementTest, PurchaseCountsComeBackFromTheStore) {
    // One cannon already bought moves the price to the second value of its curve, 80 instead of
    // 50.
    engine::Prefs::SetInt("TurretCosts2", 1);
    Costs(2).Load();
    EXPECT_EQ(Costs(2).Price(), 80);
}

TEST_F(PlacementTest, ThePriceIsCheckedAgainAtRelease) {
    // 30 coins cover the price of 25 at the press, but only 10 are left at the release. The
    // purchase is then refused as a whole, despite the accepted verdict: nothing is paid and the
    // dragged tower is dropped.
    coin->Add(30);
    Press(Button(0));
    DragTo(ScreenOf(kRoad));
    ASSERT_TRUE(drag->CanAccept());
    coin->Subtract(20);  // spent elsewhere during the drag
    Release(ScreenOf(kRoad));
    EXPECT_EQ(Standing(), 0u);
    EXPECT_EQ(coin->Count, 10);
    EXPECT_EQ(drag->SelectedTower.Get(), nullptr);
}

TEST_F(PlacementTest, DragEventsAndThePlayersFeet) {
    coin->Add(100);
    int started = 0;
    std::vector<bool> ended;
    // The handlers write to the locals above by reference. The subscriptions are declared after
    // those locals and are therefore destroyed before them.
    auto a = TDDragDrop::DragginStarted.Subscribe([&] { ++started; });
    auto b = TDDragDrop::DragginEnded.Subscribe([&](bool placed) { ended.push_back(placed); });
    Press(Button(1));
    EXPECT_FALSE(player->MovementEnabled);
    DragTo(ScreenOf(kGround));
    Release(ScreenOf(kGround));
    EXPECT_TRUE(player->MovementEnabled);
    Seconds(0.4f);
    DragTower(1, {kRoad});
    // Starts have only a lower bound, while ends must come exactly once per drag: true for the
    // archer on its ground, false for the one on the road.
    EXPECT_GE(started, 2);
    EXPECT_EQ(ended, (std::vector<bool>{true, false}));
}

TEST_F(PlacementTest, ANewDragDiscardsTheTowerBeingDragged) {
    coin->Add(100);
    Press(Button(0));
    DragTo(ScreenOf(kRoad));
    // A Ref can still be asked after its tower is destroyed, which a plain pointer could not.
    engine::Ref<TD::Tower> first = drag->SelectedTower;
    // Called directly, because the first touch is still down and has not been released.
    drag->OnDragStart(1);
    Frame();
    EXPECT_FALSE(first);
    EXPECT_EQ(drag->SelectedTower->TowerType, TD::TowerType::Archer);
    EXPECT_EQ(coin->Count, 100);
    EXPECT_FALSE(drag->CanAccept()) << "the new drag has no verdict yet";
    Release(ScreenOf(kGround));
}

// Begins with one melee tower on the road, at index 0 of the arena's list, and an empty purse: the
// 25 coins added are exactly its price.
class SelectionTest : public PlacementTest {
protected:
    void SetUp() override {
        PlacementTest::SetUp();
        coin->Add(25);
        DragTower(0, {kRoad});
        // at() throws if the purchase failed, instead of leaving a bad pointer for the tests to
        // use.
        tower = TD::TowerDefense::Current()->Towers.at(0).Get();
        EnterBattleView();
    }
    UIDialog& Upgrade() { return *selection->UpgradeDialog.Get(); }
    TD::Tower* tower = nullptr;
};

TEST_F(SelectionTest, TappingATowerSelectsItAndShowsItsUpgrade) {
    coin->Add(35);
    Tap(ScreenOf(kRoad));
    EXPECT_EQ(selection->SelectedTower.Get(), tower);
    EXPECT_TRUE(tower->RangeRenderer->gameObject().ActiveSelf());
    EXPECT_EQ(tower->OutlineColor(), TD::Tower::OUTLINE_ALLOWED);
    Seconds(0.4f);
    EXPECT_TRUE(Visible(Upgrade()));
    EXPECT_FALSE(Visible(*drag->BuyTowerDialog.Get()));
    EXPECT_TRUE(selection->Upgrade1EnabledButton->ActiveSelf());
    EXPECT_FALSE(selection->Upgrade1DisabledButton->ActiveSelf());
    EXPECT_EQ(selection->Upgrade1EnabledCostText->Value, "30");
    EXPECT_EQ(selection->UpgradeEnable1Image->Sprite, "melee0");
    // The coins arrive while the panel is open, and the scale is read without a frame in between.
    // It must still be exactly 1, which a pop started over would have changed.
    coin->Add(5);  // a kill's reward while the panel is open
    EXPECT_EQ(selection->UpgradeDialog->transform().LocalScale().x, 1.0f)
        << "the open panel does not pop again";
    // Tapping open ground lets it go and brings the shop back.
    Tap(ScreenOf(kNeither));
    EXPECT_EQ(selection->SelectedTower.Get(), nullptr);
    EXPECT_EQ(tower->OutlineColor(), TD::Tower::OUTLINE_NONE);
    Seconds(0.4f);
    EXPECT_FALSE(Visible(Upgrade()));
    EXPECT_TRUE(Visible(*drag->BuyTowerDialog.Get()));
}

TEST_F(SelectionTest, UpgradesArePaidUpToLevelTwo) {
    // coins is the purse before the press, upgrades tells whether the press buys, and shown is the
    // one button of the four left active, with label on it. A purchase spends the whole purse, so
    // the next level appears disabled: 30 coins buy level 1, leave 0, and 61 shows on "Up2 Off".
    struct Step {
        int coins;
        bool upgrades;
        int level;
        const char* shown;
        const char* label;
    };
    // Level 1 costs 30, level 2 costs 61 (60.5 rounded up).
    const Step steps[] = {{20, false, 0, "Up1 Off", "30"},
                          {30, true, 1, "Up2 Off", "61"},
                          {61, true, 2, "Up2 Off", "Max"},
                          {100, false, 2, "Up2 Off", "Max"}};
    selection->SelectTower(*tower);
    for (const Step& s : steps) {
        SCOPED_TRACE(s.coins);
        // Empties the purse, so that the press is judged by this step's coins alone.
        coin->Subtract(coin->Count);
        coin->Add(s.coins);
        selection->UpgradeTowerClicked();
        EXPECT_EQ(tower->TowerLevel, s.level);
        EXPECT_EQ(coin->Count, s.upgrades ? 0 : s.coins);
        for (const char* name : {"Up1 On", "Up1 Off", "Up2 On", "Up2 Off"})
            EXPECT_EQ(shop->transform().Find(std::string("Upgrade Panel/") + name)->gameObject().ActiveSelf(),
                      std::string(name) == s.shown)
                << name;
        EXPECT_EQ(shop->transform()
                      .Find(std::string("Upgrade Panel/") + s.shown + "/Cost")
                      ->gameObject()
                      .GetComponent<engine::Text>()
                      ->Value,
                  s.label);
        Seconds(0.4f);
    }
    EXPECT_EQ(engine::Prefs::GetInt("TowerLevel0", -1), 2);
    // A level-1 tower with the price at hand shows the enabled second button.
    TD::Tower* other = PlaceTower(0, {14, 0, 0}, 1);
    coin->Add(100);
    selection->SelectTower(*other);
    EXPECT_TRUE(selection->Upgrade2EnabledButton->ActiveSelf());
    EXPECT_EQ(selection->Upgrade2EnabledCostText->Value, "61");
    EXPECT_EQ(selection->UpgradeEnabled2Image->Sprite, "melee1");
}

// The panel names the tower's level counted from 1 and what the next level brings, from the
// kind's own values: the fixture's cannon keeps its shell, then trades it for the weaker frost one.
TEST_F(SelectionTest, ThePanelShowsTheLevelAndWhatTheUpgradeBrings) {
    // info is the full line expected for a kind at a level. An upgrade with nothing to name, such
    // as the archer's first, leaves the level part alone, and at level 2 there is no next level to
    // announce.
    struct Case {
        int kind;
        int level;
        const char* info;
    };
    const Case cases[] = {
        {0, 0, "Level 1 \u00bb 2 \u00b7 Blocks +2, Health +8"},
        {0, 1, "Level 2 \u00bb 3 \u00b7 Blocks +4, Health +8"},
        {0, 2, "Level 3 \u00b7 Max"},
        {1, 0, "Level 1 \u00bb 2"},
        {2, 0, "Level 1 \u00bb 2 \u00b7 Shot every 1.5 s"},
        {2, 1, "Level 2 \u00bb 3 \u00b7 Damage -1.5, Shot every 0.5 s"},
    };
    float x = 14;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.info);
        TD::Tower* placed = PlaceTower(c.kind, {x, 0, 4}, c.level);
        x += 3;
        // Each case gets a fresh selection instead of a switch from one selected tower to another.
        selection->DeselectTower();
        selection->SelectTower(*placed);
        EXPECT_EQ(selection->UpgradeInfoText->Value, c.info);
    }
    // Paying moves the line on with the tower.
    coin->Add(30);
    selection->DeselectTower();
    selection->SelectTower(*tower);
    selection->UpgradeTowerClicked();
    EXPECT_EQ(selection->UpgradeInfoText->Value, "Level 2 \u00bb 3 \u00b7 Blocks +4, Health +8");
}

// The first tap is the control: it proves that this screen point hits the tower, so the same tap
// selecting nothing later can only come from having left the battle view.
TEST_F(SelectionTest, OutsideTheBattleViewTapsSelectNothingAndLeavingDeselects) {
    Tap(ScreenOf(kRoad));
    ASSERT_EQ(selection->SelectedTower.Get(), tower);
    int deselected = 0;
    auto sub = TowerSelection::TowerDeSelected.Subscribe([&] { ++deselected; });
    TD::BattleCameraSwitcher::ShowingNormalView.Raise();
    EXPECT_EQ(selection->SelectedTower.Get(), nullptr);
    EXPECT_EQ(deselected, 1);
    Tap(ScreenOf(kRoad));
    EXPECT_EQ(selection->SelectedTower.Get(), nullptr);
}

TEST_F(SelectionTest, ASelectedTowerGoneWithTheWorldReadsAsAbsent) {
    coin->Add(100);
    selection->SelectTower(*tower);
    // Takes the tower away along with its world, so the fixture's plain tower pointer must not be
    // used from here on. The calls below have to cope with an absent selection and charge nothing.
    TD::TowerDefense::Current()->AdvanceWorld();
    Frame();
    EXPECT_EQ(selection->SelectedTower.Get(), nullptr);
    selection->UpgradeTowerClicked();
    selection->DeselectTower();
    selection->UpdateUI();
    EXPECT_EQ(coin->Count, 100);
    Seconds(0.4f);
    EXPECT_FALSE(Visible(Upgrade()));
}

}  // namespace
}  // namespace battle_test
