// The first world's tutorial in the real main scene: each stage's event moves it on, and only that
// event; the steps back, the coins it grants, a restart in the battle's stages and its removal.
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/game_object.h"
#include "engine/prefs/prefs.h"
#include "engine/ui/text.h"
#include "game/battle/battle_events.h"
#include "game/battle/td_drag_drop.h"
#include "game/battle/tower.h"
#include "game/battle/tower_defense.h"
#include "game/battle/turret_costs.h"
#include "game/core/core_events.h"
#include "game/economy/deliverable.h"
#include "game/economy/market_ui.h"
#include "game/economy/resource_mgr.h"
#include "game/player/player_controller.h"
#include "game/shared/resource.h"
#include "game/tutorial/next_step_hint.h"
#include "game/tutorial/tutorial.h"
#include "game/world/level.h"
#include "game/world/main_scene_fixture.h"

namespace {

using TD::BattleEvents;

// Plays the tutorial by raising the events its stages listen for, with no real dragging or
// tapping. The stored preferences outlive a scene, so a test that calls Start, rt.ResetScene and
// Start again sees what a player would after a restart.
class TutorialTest : public main_scene_test::MainSceneFixture {
protected:
    // A start of the main scene on what the store holds now.
    // A launched game: its sites at a price (a missing one reads built), unless set already.
    void Start() {
        engine::Prefs::SetInt("FirstTimeAppLaunched", 1);
        // Runs on every Start, so the HasKey check keeps what an earlier start or the test itself
        // has stored.
        for (int32_t id = 0; id < 9; ++id)
            if (!engine::Prefs::HasKey(Deliverable::KeyFor(id)))
                engine::Prefs::SetInt(Deliverable::KeyFor(id), 20);
        ASSERT_TRUE(rt.LoadSceneNow("Tarvex_MainScene"));
        Frames(2);
    }
    void Frames(int n, float dt = 1.0f / 60.0f) {
        for (int i = 0; i < n; ++i) rt.Step(dt);
    }
    Tutorial* Tut() {
        engine::GameObject* g = Find("Tutorial");
        // A tutorial already marked for destruction counts as none, even while Find still returns
        // its object.
        return g && !g->IsDestroying() ? g->GetComponent<Tutorial>() : nullptr;
    }
    engine::GameObject* Find(const std::string& path) { return rt.ActiveScene().Find(path); }
    bool Shown(const std::string& path) {
        engine::GameObject* g = Find(path);
        // A missing object reads as not shown, and so does an active one under an inactive parent.
        return g && g->ActiveInHierarchy();
    }
    static bool Shown(const engine::Ref<engine::GameObject>& g) { return g && g->ActiveInHierarchy(); }
    static int Stored() { return engine::Prefs::GetInt(Tutorial::STATE_KEY, -100); }
    static Resource& Coins() { return *ResourceMgr::Get("Coin"); }
    static bool PlayerMoves() { return PlayerController::Instance()->MovementEnabled; }
    // Plays the stages' events from a fresh start up to the given state.
    void PlayTo(int state) {
        const std::vector<std::function<void()>> events = StageEvents();
        // Goes on from the current state, so calls in rising order continue one playthrough, and a
        // call for a state already reached does nothing. Checking after each event makes a failure
        // name the stage that stuck.
        for (int s = Tut()->TutorialState; s < state; ++s) {
            events[size_t(s)]();
            ASSERT_EQ(Tut()->TutorialState, s + 1) << "stage " << s + 1;
        }
    }
    // The event that finishes each stage, in order.
    std::vector<std::function<void()>> StageEvents() {
        // The index is the state an event finishes: events[0] moves state 0 to 1, and events[12]
        // ends the tutorial. Lookups run when an event is called, so the list itself holds no
        // scene pointers. The true given to DragginEnded reports a placed tower; false would be a
        // drag that ended without one.
        return {
            [] { ResourceMgr::Get("Wood")->Add(2); },
            [this] { Find("World/Sites/Market Site")->GetComponent<Deliverable>()->OnFinished.Invoke(); },
            [] { MarketUI::WoodSoldEvent.Raise(); },
            [] { BattleEvents::ShowingTDView.Raise(); },
            [] { BattleEvents::DragginStarted.Raise(); },
            [] { BattleEvents::DragginEnded.Raise(true); },
            [] { BattleEvents::DragginStarted.Raise(); },
            [] { BattleEvents::DragginEnded.Raise(true); },
            [] { BattleEvents::DragginStarted.Raise(); },
            [] { BattleEvents::DragginEnded.Raise(true); },
            [] { BattleEvents::TowerSelected.Raise(); },
            [] { BattleEvents::TowerUpgraded.Raise(); },
            [] { Level::BattleStarted.Raise(); },
        };
    }
    static float BlockerHeight(Tutorial& t) { return t.TDBlocker->transform().Position().y; }
};

TEST_F(TutorialTest, AFreshGameStartsAtTheFirstStageWithTheMarketTheLabAndTheButtonsHidden) {
    Start();
    Tutorial* t = Tut();
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(t->TutorialState, 0);
    ASSERT_EQ(t->Tutorials.size(), size_t(Tutorial::STAGE_COUNT));
    for (size_t i = 0; i < t->Tutorials.size(); ++i)
        EXPECT_EQ(Shown(t->Tutorials[i]), i == 0) << "panel " << i;
    EXPECT_FALSE(Shown("World/Sites/Market Site"));
    EXPECT_FALSE(Shown("World/Sites/Lab Site"));
    for (const auto* b : {&t->MeleeButton, &t->ArcherButton, &t->CannonButton, &t->BattleButton})
        EXPECT_FALSE(Shown(*b));
    for (const auto* c :
         {&t->BlockedPlacingArea, &t->BlockedPlacingArea2, &t->BlockedPlacingArea3, &t->BlockedPlacingArea4})
        EXPECT_FALSE(Shown(*c));
    EXPECT_FALSE(Shown(t->ResourcePanel)) << "the shop's balance waits for the tutorial's end";
    // Above -1 counts as raised; the tests that let the barrier sink expect it below -4.9.
    EXPECT_GT(BlockerHeight(*t), -1.0f) << "the barrier closes the bridge";
    EXPECT_TRUE(Shown("World/Sites/Wood Generator Site"));
}

// Each stage waits for its own event: the others, and its own before it counts, leave it where it is.
TEST_F(TutorialTest, EachStageFinishesOnItsOwnEventOnlyAndIsStoredAtOnce) {
    Start();
    const auto events = StageEvents();
    Resource& wood = *ResourceMgr::Get("Wood");
    wood.Add(1);
    EXPECT_EQ(Tut()->TutorialState, 0) << "one log is not yet two";
    for (int s = 0; s < Tutorial::STAGE_COUNT; ++s) {
        SCOPED_TRACE("stage " + std::to_string(s + 1));
        Tutorial* t = Tut();
        for (int other = 0; other < Tutorial::STAGE_COUNT; ++other) {
            // The three drags start and end alike; the market's finish builds the market.
            const auto drag = [](int i) { return i >= 4 && i <= 9 ? i % 2 : -1; };
            // Left out are the stage's own event, the market's finish and drag events of the same
            // kind. The lambda gives 0 for the starts 4, 6 and 8 and 1 for the ends 5, 7 and 9, so
            // with s = 5 the events 5, 7 and 9 are skipped while 4, 6 and 8 are raised. The >= 0
            // test matters when neither is a drag: both sides are then -1, and without it those
            // events would be skipped as equal.
            if (other == s || other == 1 || (drag(other) >= 0 && drag(other) == drag(s))) continue;
            events[size_t(other)]();
            ASSERT_EQ(t->TutorialState, s) << "moved on by the event of stage " << other + 1;
        }
        events[size_t(s)]();
        // The last stage has no following panel to index, so its outcome is checked after the
        // loop.
        if (s == Tutorial::LAST_STAGE) break;
        ASSERT_EQ(t->TutorialState, s + 1);
        EXPECT_EQ(Stored(), s + 1);
        EXPECT_TRUE(Shown(t->Tutorials[size_t(s + 1)]));
        EXPECT_FALSE(Shown(t->Tutorials[size_t(s)]));
    }
    Tutorial* t = Tut();
    EXPECT_EQ(Stored(), Tutorial::FINISHED);
    EXPECT_FALSE(Shown(t->Tutorials.back()));
    for (const auto* b : {&t->MeleeButton, &t->ArcherButton, &t->CannonButton, &t->BattleButton})
        EXPECT_TRUE(Shown(*b));
    EXPECT_TRUE(PlayerMoves());
    EXPECT_FALSE(Shown("World/Sites/Lab Site")) << "the lab waits for the next world";
}

TEST_F(TutorialTest, EachStageShowsWhatItAsksFor) {
    Start();
    Tutorial& t = *Tut();
    PlayTo(1);
    EXPECT_TRUE(Shown("World/Sites/Market Site"));
    PlayTo(3);
    // 70 frames of 1/60 s, about 1.17 s, give the barrier time to sink; the state changed without
    // waiting for it.
    Frames(70);
    EXPECT_LT(BlockerHeight(t), -4.9f) << "the barrier sank out of the way";
    struct Step {
        int state;
        const engine::Ref<engine::GameObject>* button;
        const engine::Ref<engine::GameObject>* cover;
        const engine::Ref<engine::GameObject>* hand;
    };
    // A tower takes two states: the first waits for the drag to start, with the hand shown, the
    // next for it to end, with the hand gone. State 4 waits for the archer, 5 for its drop, and at
    // 6 its button and cover give way to the melee tower's.
    for (const Step& s : {Step{4, &t.ArcherButton, &t.BlockedPlacingArea, &t.TutorialHand},
                          Step{6, &t.MeleeButton, &t.BlockedPlacingArea2, &t.TutorialHand2},
                          Step{8, &t.CannonButton, &t.BlockedPlacingArea3, &t.TutorialHand3}}) {
        SCOPED_TRACE("stage " + std::to_string(s.state + 1));
        PlayTo(s.state);
        EXPECT_TRUE(Shown(*s.button) && Shown(*s.cover) && Shown(*s.hand));
        EXPECT_FALSE(PlayerMoves()) << "held while the tower is dragged";
        PlayTo(s.state + 1);
        EXPECT_FALSE(Shown(*s.hand));
        PlayTo(s.state + 2);
        EXPECT_FALSE(Shown(*s.button) || Shown(*s.cover));
    }
    EXPECT_TRUE(Shown(t.TutorialHand4));
    PlayTo(11);
    EXPECT_FALSE(Shown(t.TutorialHand4));
    EXPECT_TRUE(Shown(t.TutorialHand5));
    PlayTo(12);
    EXPECT_TRUE(Shown(t.TutorialHand6) && Shown(t.BattleButton));
    EXPECT_FALSE(PlayerMoves());
}

TEST_F(TutorialTest, EndingADragWithoutATowerAndLettingTheTowerGoStepBack) {
    Start();
    struct Back {
        int state;
        std::function<void()> event;
        int to;
    };
    // Ordered by rising state, since PlayTo only goes forward. After the step from 5 back to 4,
    // PlayTo(7) replays events 4, 5 and 6, which also shows that a stage stepped back to can be
    // finished again.
    const Back backs[] = {
        {5, [] { BattleEvents::DragginEnded.Raise(false); }, 4},
        {7, [] { BattleEvents::DragginEnded.Raise(false); }, 6},
        {9, [] { BattleEvents::DragginEnded.Raise(false); }, 8},
        {11, [] { BattleEvents::TowerDeSelected.Raise(); }, 10},
    };
    Tutorial& t = *Tut();
    const engine::Ref<engine::GameObject>* hands[] = {&t.TutorialHand, &t.TutorialHand2, &t.TutorialHand3,
                                                      &t.TutorialHand4};
    for (size_t i = 0; i < std::size(backs); ++i) {
        const Back& b = backs[i];
        SCOPED_TRACE("from stage " + std::to_string(b.state + 1));
        PlayTo(b.state);
        b.event();
        EXPECT_EQ(t.TutorialState, b.to);
        EXPECT_EQ(Stored(), b.to);
        EXPECT_TRUE(Shown(*hands[i])) << "its hand shows again";
        EXPECT_TRUE(Shown(t.Tutorials[size_t(b.to)]));
        EXPECT_FALSE(Shown(t.Tutorials[size_t(b.state)]));
        if (b.state == 11) {
            EXPECT_FALSE(Shown(t.TutorialHand5));
        }
    }
}

// The melee tower, the cannon and the upgrade are paid with coins the stages grant, stored in the
// one write that stores the stage; coins enough already are left as they are.
TEST_F(TutorialTest, TheTopUpsBringTheCoinsToFiveEightAndAHundredInTheStagesWrite) {
    struct TopUp {
        int state;
        int32_t before, after;
    };
    // The amounts are floors, not gifts: 3 coins in state 6 become 5, not 8, and 9 stay 9. The 8
    // coins in state 8 sit exactly on the limit.
    for (const TopUp& c : {TopUp{6, 0, 5}, TopUp{6, 3, 5}, TopUp{6, 9, 9}, TopUp{8, 0, 8}, TopUp{8, 8, 8},
                           TopUp{11, 20, 100}, TopUp{11, 140, 140}}) {
        SCOPED_TRACE("stage " + std::to_string(c.state + 1) + " with " + std::to_string(c.before));
        Start();
        // Stops one state short, so that the single event played below is the one that grants the
        // coins.
        PlayTo(c.state - 1);
        Coins().Add(c.before - Coins().Count);
        // Saved before the writes are counted, so that the next PlayTo accounts for the only new
        // write. It also gives the cases without a top-up a stored balance to compare with.
        Coins().Save();
        const uint64_t writes = store->Writes();
        PlayTo(c.state);
        EXPECT_EQ(Coins().Count, c.after);
        EXPECT_EQ(engine::Prefs::GetInt("Coin_resource", -1), c.after);
        EXPECT_EQ(Stored(), c.state);
        EXPECT_EQ(store->Writes(), writes + 1) << "the stage and its coins in one write";
        // The store has to be emptied as well as the scene: with the old stage still stored, the
        // next case would not start at state 0.
        rt.ResetScene();
        store->DeleteAll();
    }
}

TEST_F(TutorialTest, TheFirstTowerIsPaidWithTheWoodsCoinsAndToppedUpOnlyWhenShort) {
    Start();
    PlayTo(3);
    Coins().Add(2 - Coins().Count);
    PlayTo(4);
    const auto* archer = Tut()->ArcherButton->GetComponent<TD::TurretCosts>();
    EXPECT_EQ(archer->Price(), 2) << "one sale of wood buys the first archer";
    EXPECT_EQ(Coins().Count, 2);
    // Every stage's price fits what the stage has: the coins granted buy what it asks for.
    EXPECT_LE(Tut()->MeleeButton->GetComponent<TD::TurretCosts>()->Price(), Tutorial::MELEE_COINS);
    EXPECT_LE(Tut()->CannonButton->GetComponent<TD::TurretCosts>()->Price(), Tutorial::CANNON_COINS);
    for (const auto& kind : Level::Instance()->TowerPrefabs) {
        engine::GameObject* g = kind.Instantiate();
        EXPECT_LE(g->GetComponent<TD::Tower>()->UpgradePrice(1), Tutorial::UPGRADE_COINS) << g->Name();
        engine::Destroy(g);
    }
}

// A start in the battle's stages resumes at the walk into the battle: the towers the stages built
// go with their price steps, and the barrier sinks again.
TEST_F(TutorialTest, ARestartInTheCannonsStageResumesAtTheBattlesEntryWithTheTowersGone) {
    Start();
    PlayTo(8);
    TD::TowerDefense* arena = TD::TowerDefense::Current();
    ASSERT_NE(arena, nullptr);
    // PlayTo raises the drag events without dragging anything, so two towers are put into the
    // arena by hand, at z 57 and 53, to give the restart something to clear.
    for (int kind : {1, 0}) {
        engine::GameObject* g = Level::Instance()->TowerPrefabs[size_t(kind)].Instantiate();
        g->transform().SetPosition({1, 0, 53.0f + float(kind) * 4});
        arena->OnTowerSpawned(*g->GetComponent<TD::Tower>());
    }
    // Raises the purchase counts, so that the zeros checked after the restart prove a reset.
    for (const auto& ref : TD::TDDragDrop::Instance()->TurretCosts) ref->TurretBought();
    ASSERT_EQ(engine::Prefs::GetInt("TowersCount", 0), 2);
    // Only the scene goes here, not the store, so the next Start is a restart of the same game.
    // Pointers taken from the old scene, such as arena, must not be used from here on.
    rt.ResetScene();

    Start();
    Tutorial& t = *Tut();
    EXPECT_EQ(t.TutorialState, Tutorial::BATTLE_STAGE);
    EXPECT_EQ(Stored(), Tutorial::BATTLE_STAGE);
    EXPECT_TRUE(TD::TowerDefense::Current()->Towers.empty());
    EXPECT_EQ(engine::Prefs::GetInt("TowersCount", -1), 0);
    for (const auto& ref : TD::TDDragDrop::Instance()->TurretCosts) EXPECT_EQ(ref->TurretsCount, 0);
    EXPECT_TRUE(Shown(t.Tutorials[3]));
    Frames(70);
    EXPECT_LT(BlockerHeight(t), -4.9f);
    // The battle's stages are played again from state 3, so the coins for the first tower have to
    // be there a second time.
    PlayTo(4);
    EXPECT_GE(Coins().Count, t.ArcherButton->GetComponent<TD::TurretCosts>()->Price())
        << "the archer is paid again";
}

TEST_F(TutorialTest, TheBattleStartedFromThePadLeavesTheLastStageWaitingForTheButton) {
    Start();
    PlayTo(12);
    TD::TowerDefense* arena = TD::TowerDefense::Current();
    ASSERT_TRUE(arena->WavePrepared());
    // The arena starts the wave directly, while the last stage waits for Level::BattleStarted, so
    // the state must stay at 12.
    arena->StartWave();  // what the pad does
    EXPECT_EQ(Tut()->TutorialState, 12);
    EXPECT_EQ(Stored(), 12);
}

TEST_F(TutorialTest, PastTheFirstWorldTheTutorialGoesAndShowsWhatItHid) {
    engine::Prefs::SetInt("level_total", 1);
    Start();
    Frames(1);
    EXPECT_EQ(Tut(), nullptr);
    EXPECT_EQ(Find("Tutorial"), nullptr);
    EXPECT_TRUE(Shown("World/Sites/Lab Site"));
    EXPECT_TRUE(Shown("World/Sites/Market Site"));
    EXPECT_TRUE(Shown("HUD/Currency Main"));
    // The shop around the buttons may be closed, so each button's own flag is read with
    // ActiveSelf; Shown would also need its parents to be active.
    for (const char* b :
         {"Buy Panel/Melee", "Buy Panel/Archer", "Buy Panel/Cannon", "Buy Panel/Battle Button"})
        EXPECT_TRUE(Find(std::string("Tower Shop/Shop/") + b)->ActiveSelf()) << b;
}

TEST_F(TutorialTest, WinningTheFirstWorldRemovesItWithinTheRun) {
    Start();
    PlayTo(13);
    // No reload here: the advance to the next world must remove the tutorial from the running
    // scene, one frame later.
    Level::Instance()->AdvanceTowerDefense();
    Frames(1);
    EXPECT_EQ(Find("Tutorial"), nullptr);
    EXPECT_TRUE(Shown("World/Sites/Lab Site"));
    EXPECT_TRUE(Shown("HUD/Currency Main"));
}

// A stored stage outside the stages is a fresh tutorial or a finished one, never an index.
TEST_F(TutorialTest, AStoredStateOutsideTheStagesReadsAsFreshOrFinished) {
    struct Case {
        std::function<void()> store;
        bool fresh;
    };
    // Both sides of the range 0 to 12: -7 and a value of the wrong type read as fresh, and 13, the
    // first number past the last stage, as finished. Two billion still fits an int32_t but would
    // be far out of bounds as an index.
    const Case cases[] = {
        {[] { engine::Prefs::SetInt(Tutorial::STATE_KEY, -7); }, true},
        {[] { engine::Prefs::SetString(Tutorial::STATE_KEY, "stage five"); }, true},
        {[] { engine::Prefs::SetInt(Tutorial::STATE_KEY, 13); }, false},
        {[] { engine::Prefs::SetInt(Tutorial::STATE_KEY, 2'000'000'000); }, false},
    };
    for (const Case& c : cases) {
        c.store();
        Start();
        Frames(1);
        if (c.fresh) {
            ASSERT_NE(Tut(), nullptr);
            EXPECT_EQ(Tut()->TutorialState, 0);
            EXPECT_TRUE(Shown(Tut()->Tutorials[0]));
        } else {
            EXPECT_EQ(Find("Tutorial"), nullptr);
            EXPECT_TRUE(Shown("World/Sites/Lab Site"));
        }
        rt.ResetScene();
        store->DeleteAll();
    }
}

// A stage's listener goes with it: an event of a stage left behind (by a step on, a step back or
// the tutorial's removal) moves nothing.
TEST_F(TutorialTest, NoEventOfAStageLeftBehindMovesTheTutorial) {
    Start();
    PlayTo(3);
    // State 3 waits for the battle view, so a listener kept from state 2 would show up here as a
    // second step.
    MarketUI::WoodSoldEvent.Raise();
    EXPECT_EQ(Tut()->TutorialState, 3) << "the sale of stage 3 again";
    PlayTo(6);
    BattleEvents::DragginEnded.Raise(false);  // back to 6
    ASSERT_EQ(Tut()->TutorialState, 6);
    BattleEvents::DragginEnded.Raise(true);
    EXPECT_EQ(Tut()->TutorialState, 6) << "the drag's end of the stage stepped back from";
    PlayTo(12);
    // In state 11 this event steps back to 10; in state 12 it must do nothing.
    BattleEvents::TowerDeSelected.Raise();
    EXPECT_EQ(Tut()->TutorialState, 12) << "the upgrade stage's second listener went with it";
    PlayTo(13);
    Level::Instance()->AdvanceTowerDefense();
    // No frame passes between the win and the events below, so the listeners must already be gone
    // by then. The stored state is compared because the tutorial itself is on its way out.
    const int stored = Stored();
    for (const auto& event : StageEvents()) event();
    EXPECT_EQ(Stored(), stored) << "the removed tutorial heard nothing";
}

TEST(NextStepHint, NamesWhatTheNextStepNeeds) {
    using Needs = NextStepHint::Needs;
    const auto goods = [](int32_t crystal, int32_t iron, int32_t mineral, int32_t wood) {
        return std::vector<std::pair<std::string, int32_t>>{
            {"Crystal", crystal}, {"Iron", iron}, {"Mineral", mineral}, {"Wood", wood}};
    };
    struct Case {
        const char* situation;
        Needs needs;
        const char* hint;
    };
    // The three numbers before the goods are towers standing, coins held and the price of a tower:
    // 2, 0 and 40 in "towers stand". Goods count from ten up: 9 of each leaves nothing to sell,
    // and 10 minerals beat 9 crystals. The size of the pile does not decide, as 10 iron come
    // before 25 minerals and 30 wood. Standing towers come before selling, and without a market
    // the 30 wood go to its site.
    const Case cases[] = {
        {"no market yet",
         {false, false, false, 0, 0, 2, goods(0, 0, 0, 30)},
         "Chop wood and pay\nthe market's site"},
        {"wood to sell",
         {true, false, false, 0, 0, 40, goods(0, 0, 0, 12)},
         "Sell wood at the\nmarket for coins"},
        {"iron pays best",
         {true, false, false, 0, 3, 40, goods(0, 10, 25, 30)},
         "Sell iron at the\nmarket for coins"},
        {"stones",
         {true, false, false, 0, 3, 40, goods(9, 0, 10, 0)},
         "Sell stones at the\nmarket for coins"},
        {"nothing to sell",
         {true, false, false, 0, 0, 40, goods(9, 9, 9, 9)},
         "Chop trees: the market\nbuys ten logs for coins"},
        {"a tower's coins",
         {true, false, false, 0, 40, 40, goods(0, 0, 0, 0)},
         "Walk north to the battle\nand build a tower"},
        {"in the battle with coins",
         {true, true, true, 0, 40, 40, goods(0, 0, 0, 0)},
         "Drag a tower from\nthe bar onto the field"},
        {"towers stand",
         {true, true, true, 2, 0, 40, goods(0, 0, 0, 30)},
         "Tap BATTLE or step\non the red pad"},
        {"no tower, short of coins",
         {true, true, true, 0, 5, 40, goods(10, 0, 0, 0)},
         "Sell crystals at the\nmarket for coins"},
    };
    for (const Case& c : cases) EXPECT_EQ(NextStepHint::For(c.needs), c.hint) << c.situation;
}

// In the scene: nothing while the tutorial speaks; once it is done, a player standing still a while
// reads what comes next, and it goes when he walks.
TEST_F(TutorialTest, TheHintSpeaksOnlyToAnIdlePlayerOnceTheTutorialIsDone) {
    Start();
    engine::GameObject* panel = Find("Next Step Hint/Panel");
    ASSERT_NE(panel, nullptr);
    // Clear of the trees, the thumb lifted.
    PlayerController::Instance()->transform().SetPosition({0, 0, -6.5f});
    PlayerController::Instance()->IsStanding = true;
    // Eight seconds of standing still, the same wait as after PlayTo(13) below, so that the
    // finished tutorial is what makes the difference between the two checks.
    Frames(8 * 60);
    EXPECT_FALSE(panel->ActiveSelf()) << "the tutorial's first panel speaks";
    PlayTo(13);
    Frames(8 * 60);
    ASSERT_TRUE(panel->ActiveSelf());
    // The expected text comes from the hint's own reading of the scene, so the test does not
    // depend on what the game holds at this point; the wording is pinned by the case table above.
    EXPECT_EQ(Find("Next Step Hint/Panel/Text")->GetComponent<engine::Text>()->Value,
              NextStepHint::For(Find("Next Step Hint")->GetComponent<NextStepHint>()->Read()));
    PlayerController::Instance()->IsStanding = false;
    Frames(1);
    EXPECT_FALSE(panel->ActiveSelf());
}

}  // namespace
