/*
 * Drives the ways into a battle through whole simulated frames: entering a trigger area that turns
 * the camera and opens the shop, stepping on a pad that starts a wave, and striking a chest that
 * pays gems. Each suite's SetUp calls Start, placing its extra objects in the callback or
 * afterwards; the tests then move the player, step frames and read the state that results. Events
 * are counted through subscriptions made after Start, so what the first frame raises is not in the
 * counts.
 */
#include <gtest/gtest.h>

#include "battle_fixture.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigidbody.h"
#include "engine/render/virtual_camera.h"
#include "engine/ui/canvas_group.h"
#include "game/battle/battle_button.h"
#include "game/battle/battle_camera_switcher.h"
#include "game/battle/battle_chest.h"
#include "game/battle/td_drag_drop.h"
#include "game/battle/tower_selection.h"
#include "game/core/core_events.h"
#include "game/core/storage.h"
#include "game/player/pickable.h"
#include "game/player/weapon.h"
#include "game/ui/ui_dialog.h"
#include "game/world/gmgr.h"

namespace battle_test {
namespace {

using TD::BattleCameraSwitcher;

class EntryTest : public BattleFixture {
protected:
    // Jumps to the spot rather than crossing the ground between, then runs three frames so physics
    // can notice the overlap that began or ended and call its handlers.
    void WalkTo(glm::vec3 p) {
        player->transform().SetPosition(p);
        Frame(3);
    }
};

class CameraSwitchTest : public EntryTest {
protected:
    void SetUp() override {
        // Set before Start, so components that wake with the world already find it.
        Storage::FirstTimeAppLaunched.Set(true);
        // Start runs this before it wakes the world object, so the drag component added here has
        // its dialog assigned by the time it wakes.
        Start([this](Level& world) {
            shop = content->Instantiate("Shop");
            drag = world.gameObject().AddComponent<TD::TDDragDrop>();
            drag->BuyTowerDialog = shop->transform().Find("Buy Panel")->gameObject().GetComponent<UIDialog>();
            engine::GameObject* m = Unbuilt("Manager");
            gmgr = m->AddComponent<GMgr>();
            engine::GameObject* cam = Unbuilt("Battle Camera", &m->transform());
            battleCamera = cam->AddComponent<engine::VirtualCamera>();
            battleCamera->Priority = 0;
            gmgr->BattleCamera = battleCamera;
            // Woken once BattleCamera is assigned; the camera is a child and wakes along with the
            // manager.
            Wake(m);
            engine::GameObject* area = Unbuilt("Battle Area");
            area->AddComponent<engine::BoxCollider>()->IsTrigger = true;
            area->GetComponent<engine::BoxCollider>()->Size = {30, 4, 10};
            switcher = area->AddComponent<BattleCameraSwitcher>();
            switcher->TowerShopDialog =
                shop->transform().Find("Upgrade Panel")->gameObject().GetComponent<UIDialog>();
            Wake(area);
            // Around this point the 30 by 4 by 10 box spans x from -5 to 25 and z from -3 to 7.
            // The player starts at z = -30, well outside, so nothing enters until a test walks him
            // in.
            area->transform().SetPosition({10, 0, 2});
        });
        selection = shop->GetComponentInChildren<TD::TowerSelection>();
        views = BattleCameraSwitcher::ShowingTDView.Subscribe([this] { ++battleViews; });
        normal = BattleCameraSwitcher::ShowingNormalView.Subscribe([this] { ++normalViews; });
    }
    // Reads the group's raycast blocking as the sign of an open dialog, so a dialog counts as
    // closed once it stops taking touches.
    static bool Visible(const engine::Ref<UIDialog>& d) { return d->canvasGroup()->BlocksRaycasts; }

    engine::GameObject* shop = nullptr;
    TD::TDDragDrop* drag = nullptr;
    TD::TowerSelection* selection = nullptr;
    GMgr* gmgr = nullptr;
    engine::VirtualCamera* battleCamera = nullptr;
    BattleCameraSwitcher* switcher = nullptr;
    engine::Subscription views, normal;
    int battleViews = 0, normalViews = 0;
};

TEST_F(CameraSwitchTest, WalkingIntoTheBattleAreaTurnsTheCameraAndOpensTheShop) {
    WalkTo({10, 0, 2});
    EXPECT_EQ(battleCamera->Priority, BattleCameraSwitcher::BATTLE_PRIORITY);
    EXPECT_EQ(battleViews, 1);
    // The priority and the event are checked right after the walk; the dialogs get 24 more frames
    // to open.
    Seconds(0.4f);
    EXPECT_TRUE(Visible(switcher->TowerShopDialog));
    EXPECT_TRUE(Visible(drag->BuyTowerDialog)) << "the shop opens with its buy panel";
    EXPECT_TRUE(selection->IsBattleView());

    // Kind 1 is the second entry of TowerPrefabs, Archer. Without a selected tower the null check
    // after leaving would prove nothing.
    TD::Tower* tower = PlaceTower(1, {6, 0, 4});
    selection->SelectTower(*tower);
    drag->BuyTowerDialog->Show();  // open again, so its closing below is the leaving's doing
    Seconds(0.4f);
    WalkTo({10, 0, -30});
    EXPECT_EQ(battleCamera->Priority, BattleCameraSwitcher::DEFAULT_PRIORITY);
    EXPECT_EQ(normalViews, 1);
    EXPECT_EQ(selection->SelectedTower.Get(), nullptr) << "leaving deselects";
    Seconds(0.4f);
    EXPECT_FALSE(Visible(switcher->TowerShopDialog));
    EXPECT_FALSE(Visible(drag->BuyTowerDialog)) << "and hides the buy panel";
}

TEST_F(CameraSwitchTest, OnlyThePlayerCountsAndTheNextWorldForcesTheNormalView) {
    // Built with the same collider and kinematic body as the fixture's player, but with no
    // PlayerController, and put on the very spot that works for him.
    engine::GameObject* stranger = Unbuilt("Stranger");
    stranger->AddComponent<engine::SphereCollider>()->Radius = 0.5f;
    stranger->AddComponent<engine::Rigidbody>()->IsKinematic = true;
    Wake(stranger);
    stranger->transform().SetPosition({10, 0, 2});
    Frame(3);
    EXPECT_EQ(battleViews, 0);
    EXPECT_EQ(battleCamera->Priority, 0);
    WalkTo({10, 0, 2});
    // Raised while the player still stands in the area. The priority must drop without
    // ShowingNormalView being raised, hence the zero below.
    CoreEvents::OnNextWorldLoaded.Raise();
    EXPECT_EQ(battleCamera->Priority, BattleCameraSwitcher::DEFAULT_PRIORITY);
    EXPECT_EQ(normalViews, 0);
}

class PadTest : public EntryTest {
protected:
    void SetUp() override {
        Start();
        starts = TD::TowerDefense::OnWaveStart.Subscribe([this] { ++waveStarts; });
        button = pad->GetComponent<TD::BattleButton>();
        // Start has already prepared wave 0, but arming takes further frames. A failed assertion
        // in SetUp keeps the test body from running against a dead pad.
        ASSERT_TRUE(Until([&] { return button->isEnabled; }, 4)) << "the first prepared wave arms the pad";
    }
    engine::Subscription starts;
    int waveStarts = 0;
    TD::BattleButton* button = nullptr;
};

TEST_F(PadTest, SteppingOnTheArmedPadStartsTheWaveOnceASecondLater) {
    EXPECT_EQ(pad->transform().Position().y, 0.0f);
    engine::Time::SetTimeScale(5);  // the delay runs on unscaled time
    WalkTo({0, 0, 0});
    EXPECT_FALSE(button->isEnabled);
    // Off and on again while the delay runs: the pad is already disarmed, so this must not add a
    // second start to the count below.
    WalkTo({0, 0, -5});
    WalkTo({0, 0, 0});
    // The three walks took nine frames, 0.15 s unscaled. These 51 frames bring the total to 60,
    // one second from the first step, and the next wait adds 12 more.
    Seconds(0.85f * 5);  // 0.85 s of the player's time at five times the speed
    EXPECT_FALSE(Arena()->WaveActive());
    Seconds(0.2f * 5);
    EXPECT_TRUE(Arena()->WaveActive());
    Seconds(5);
    EXPECT_EQ(waveStarts, 1);
    EXPECT_FALSE(pad->ActiveSelf()) << "the running wave hides the pad";
    // The scale is set through a static call and the fixture's destructor does not reset it
    // itself. The checks above are all EXPECTs, so a failure still gets here.
    engine::Time::SetTimeScale(1);
}

TEST_F(PadTest, EveryPreparedWaveArmsThePadAgain) {
    WalkTo({0, 0, 0});
    ASSERT_TRUE(Until([&] { return Arena()->WaveActive(); }, 2));
    WalkTo({0, 0, -30});
    // Waits for the third enemy to be out and active, so that killing everything alive ends the
    // wave rather than a part of it.
    ASSERT_TRUE(Until([&] { return Arena()->AliveEnemies.size() == 3 && Enemy(2)->IsActive; }, 10));
    // No frame runs in here, so the loop ends just because lethal damage takes the enemy off
    // AliveEnemies at once and the next one becomes index 0. IsAttackable is forced, since an
    // enemy may not have reached the attackable stretch yet.
    while (!Arena()->AliveEnemies.empty()) {
        Enemy(0)->IsAttackable = true;
        Enemy(0)->TakeDamage(1000);
    }
    ASSERT_TRUE(Until([&] { return Arena()->WavePrepared(); }, 3));
    EXPECT_TRUE(pad->ActiveSelf());
    ASSERT_TRUE(Until([&] { return button->isEnabled; }, 4));
    WalkTo({0, 0, 0});
    EXPECT_TRUE(Until([&] { return Arena()->WaveActive(); }, 2));
    Frame(2);
    // Indices count from 0, so 1 is the second wave.
    EXPECT_EQ(Arena()->WaveIndex, 1);
    EXPECT_EQ(waveStarts, 2);
}

// Standing on the pad through a won wave: the pad rises under the woodcutter, arms, and after its
// beat starts the next wave, as a step onto it would.
TEST_F(PadTest, APlayerStillOnThePadWhenItArmsAgainStartsTheNextWave) {
    WalkTo({0, 0, 0});
    ASSERT_TRUE(Until([&] { return Arena()->WaveActive(); }, 2));
    ASSERT_TRUE(Until([&] { return Arena()->AliveEnemies.size() == 3 && Enemy(2)->IsActive; }, 10));
    while (!Arena()->AliveEnemies.empty()) {
        Enemy(0)->IsAttackable = true;
        Enemy(0)->TakeDamage(1000);
    }
    ASSERT_TRUE(Until([&] { return button->isEnabled; }, 8)) << "the pad rose and armed under him";
    EXPECT_FALSE(Arena()->WaveActive()) << "not before the arming beat and the pad's own delay";
    // The limit is the two waits added together plus 0.2 s, or 12 frames, of slack.
    EXPECT_TRUE(Until([&] { return Arena()->WaveActive(); },
                      TD::BattleButton::ARM_CUE + TD::BattleButton::START_DELAY + 0.2f));
    Frame(2);
    EXPECT_EQ(Arena()->WaveIndex, 1);
    EXPECT_EQ(waveStarts, 2);
}

class ChestTest : public EntryTest {
protected:
    void SetUp() override {
        Start();
        chest = content->Instantiate("Chest")->GetComponent<TD::BattleChest>();
        chest->transform().SetPosition({4, 0, -20});
    }
    // Swings a weapon through the chest; returns the game time of the blow.
    double Hit() {
        engine::GameObject* g = Unbuilt("Axe");
        g->AddComponent<engine::SphereCollider>()->IsTrigger = true;
        g->AddComponent<engine::Rigidbody>()->IsKinematic = true;
        g->AddComponent<Weapon>()->BelongsToPlayer = true;
        Wake(g);
        g->transform().SetPosition(chest->transform().Position());
        // A disabled collider marks an opened chest. On a closed one the loop stops at the frame
        // that opens it, so the returned time is that of the blow; on an open one all three frames
        // run, giving the extra blow its full chance.
        const bool wasOpen = !chest->Collider->Enabled();
        for (int i = 0; i < 3 && (wasOpen || chest->Collider->Enabled()); ++i) Frame();
        const double at = engine::Time::timeAsDouble();
        engine::Destroy(g);
        Frame();
        return at;
    }
    int Flying() { return int(rt.ActiveScene().FindObjectsOfType<Pickable>().size()); }
    TD::BattleChest* chest = nullptr;
};

TEST_F(ChestTest, AChestDropsAndPaysItsGemsOneByOneWhenHit) {
    int despawned = 0;
    auto sub = TD::BattleChest::BattleChestDespawned.Subscribe([&] { ++despawned; });
    chest->SpawnChest(12);
    EXPECT_TRUE(chest->gameObject().ActiveSelf());
    // No frame has run since SpawnChest, so the chest must already hang at its full height.
    EXPECT_EQ(chest->transform().Position().y, TD::BattleChest::DROP_HEIGHT);
    Seconds(0.45f);
    EXPECT_NEAR(chest->transform().Position().y, 0.0f, 1e-4f);
    Seconds(1.5f);
    const double hit = Hit();
    Hit();  // a chest opens once
    ASSERT_TRUE(Until([&] { return Flying() > 0; }, 2));
    // Counted from the first blow. The second Hit uses up a few frames of the half second, too few
    // to miss the first gem; the tolerance is two frames, about 0.033 s.
    EXPECT_NEAR(engine::Time::timeAsDouble() - hit, 0.5 + 0.01, 2 * kDt) << "the first gem half a second on";
    EXPECT_TRUE(Until([&] { return gem->Count == 12; }, 5)) << "got " << gem->Count;
    // Another second, to show that the count stays at 12 and the second blow paid nothing.
    Seconds(1);
    EXPECT_EQ(gem->Count, 12);
    EXPECT_TRUE(Until([&] { return despawned == 1; }, 5));
    EXPECT_NEAR(chest->transform().Position().y, TD::BattleChest::SINK_DEPTH, 1e-4f);
}

}  // namespace
}  // namespace battle_test
