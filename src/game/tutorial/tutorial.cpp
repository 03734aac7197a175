/*
 * Leads a new player through a fixed row of stages, stored by number so that a restart can resume.
 * Load reads and corrects the number; Initialize shows that stage's panel and runs its start
 * method, which sets up the scene and subscribes to the event that ends it. The finish method
 * moves on through GoTo, which saves and calls Initialize again, until the last one stores
 * FINISHED. Subscriptions of a stage are dropped before the next begins. When the tutorial is no
 * longer wanted, Remove hands back the interface it hid and destroys the object.
 */
#include "game/tutorial/tutorial.h"

#include "engine/animation/animator.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/prefs/prefs.h"
#include "engine/tween/tweens.h"
#include "game/battle/battle_camera_switcher.h"
#include "game/battle/td_drag_drop.h"
#include "game/battle/tower_defense.h"
#include "game/battle/tower_selection.h"
#include "game/battle/turret_costs.h"
#include "game/core/core_events.h"
#include "game/core/storage.h"
#include "game/economy/deliverable.h"
#include "game/economy/market_ui.h"
#include "game/lab/lab_stages.h"
#include "game/player/player_controller.h"
#include "game/shared/resource.h"
#include "game/tutorial/tutorial_hand.h"
#include "game/ui/ui_dialog.h"
#include "game/world/level.h"

void Tutorial::Describe(engine::Fields<Tutorial>& f) {
    f.Field("Wood", &Tutorial::Wood);
    f.Field("Coins", &Tutorial::Coins);
    f.Field("Tutorials", &Tutorial::Tutorials);
    f.Field("MarketDeliverable", &Tutorial::MarketDeliverable);
    f.Field("TDBlocker", &Tutorial::TDBlocker);
    f.Field("LabDeliverable", &Tutorial::LabDeliverable);
    f.Field("BlockedPlacingArea", &Tutorial::BlockedPlacingArea);
    f.Field("BlockedPlacingArea2", &Tutorial::BlockedPlacingArea2);
    f.Field("BlockedPlacingArea3", &Tutorial::BlockedPlacingArea3);
    f.Field("BlockedPlacingArea4", &Tutorial::BlockedPlacingArea4);
    f.Field("MeleeButton", &Tutorial::MeleeButton);
    f.Field("ArcherButton", &Tutorial::ArcherButton);
    f.Field("CannonButton", &Tutorial::CannonButton);
    f.Field("BattleButton", &Tutorial::BattleButton);
    f.Field("TutorialHand", &Tutorial::TutorialHand);
    f.Field("TutorialHand2", &Tutorial::TutorialHand2);
    f.Field("TutorialHand3", &Tutorial::TutorialHand3);
    f.Field("TutorialHand4", &Tutorial::TutorialHand4);
    f.Field("TutorialHand5", &Tutorial::TutorialHand5);
    f.Field("TutorialHand6", &Tutorial::TutorialHand6);
    f.Field("ResourcePanel", &Tutorial::ResourcePanel);
    f.Field("TowerSelection", &Tutorial::TowerSelection);
}

// A negative number starts over at 0, and one above LAST_STAGE, however large, becomes FINISHED.
int32_t Tutorial::StateFrom(int32_t stored) {
    if (stored < 0) return 0;
    return stored > LAST_STAGE ? FINISHED : stored;
}

// ---- lifecycle ----

void Tutorial::Awake() {
    for (const auto& panel : Tutorials) SetActive(panel, false);
    for (const auto* cover :
         {&BlockedPlacingArea, &BlockedPlacingArea2, &BlockedPlacingArea3, &BlockedPlacingArea4})
        SetActive(*cover, false);
    // Won within the same run: the next world has no tutorial.
    _nextWorld = CoreEvents::OnNextWorldLoaded.Subscribe([this] { Remove(true); });
}

// After Level's start (core/execution_order.h): the world's battle exists, so a restart can clear it.
void Tutorial::Start() {
    ShowTowerButtons(false);
    SetActive(BattleButton, false);
    Load();
}

void Tutorial::OnDestroy() {
    StopListening();
    // Kept apart from StopListening because this subscription has to outlast the changes of stage.
    _nextWorld.Reset();
}

void Tutorial::Load() {
    const int32_t stored = engine::Prefs::GetInt(STATE_KEY, 0);
    TutorialState = StateFrom(stored);
    if (stored < 0 || stored > FINISHED)
        engine::Log::Warning("Tutorial: saved {} {} is outside 0..{}; read as {}", STATE_KEY, stored,
                             FINISHED, TutorialState == 0 ? "a fresh tutorial" : "a finished one");
    // Comes before the step back below, or a finished tutorial would lose its towers and start its
    // battle stages again.
    if (RemoveIfDone()) return;
    if (TutorialState > BATTLE_STAGE) {
        // A restart among the later battle stages goes back to BATTLE_STAGE. The group spans the
        // price resets and the new stage number, so they are stored as one batch.
        engine::Prefs::Group save;
        TutorialState = BATTLE_STAGE;
        RemoveTowers();
        Save();
    }
    Initialize();
}

void Tutorial::Initialize() {
    if (RemoveIfDone()) return;
    if (Deliverable* lab = LabDeliverable.Get()) lab->gameObject().SetActive(false);
    SetActive(BattleButton, false);
    SetActive(ResourcePanel, false);
    ShowStage(true);
    RunStageStart();
}

void Tutorial::Save() const {
    engine::Prefs::SetInt(STATE_KEY, TutorialState);
}

bool Tutorial::RemoveIfDone() {
    if (TutorialState <= LAST_STAGE && Storage::LevelTotal.Get() <= 0) return false;
    Remove(false);
    return true;
}

// The lab's site comes back as the lab offers it: not where every stage is open and it is unbuilt.
void Tutorial::Remove(bool nextWorld) {
    // Destroy takes effect later than this call, so the flag keeps a second trigger in the same
    // frame from handing everything back twice.
    if (_removed) return;
    _removed = true;
    StopListening();
    if (Deliverable* lab = LabDeliverable.Get()) lab->gameObject().SetActive(true);
    // Runs after the site is switched on, so LabStages has the last word on whether it stays.
    if (LabStages* stages = LabStages::Instance()) stages->OfferLabSite(nextWorld);
    SetActive(ResourcePanel, true);
    ShowTowerButtons(true);
    SetActive(BattleButton, true);
    engine::Destroy(&gameObject());
}

// ---- moving between stages ----

void Tutorial::AdvanceTutorial() {
    GoTo(TutorialState + 1);
}

void Tutorial::PreviousTutorial() {
    GoTo(TutorialState - 1);
}

// The old panel is hidden while TutorialState still names it. The number is clamped at both ends,
// so going back from 0 runs state 0 again. Initialize stays last because a start method may finish
// at once and call GoTo from inside this call, as Stage2Start does when the market is built.
void Tutorial::GoTo(int32_t state) {
    StopListening();
    ShowStage(false);
    TutorialState = std::clamp(state, 0, LAST_STAGE);
    engine::Prefs::Group save;
    Save();
    Initialize();
}

void Tutorial::ShowStage(bool shown) const {
    if (TutorialState >= 0 && size_t(TutorialState) < Tutorials.size())
        SetActive(Tutorials[size_t(TutorialState)], shown);
}

void Tutorial::StopListening() {
    _listener.Reset();
    _revert.Reset();
}

// Subscribes a finish method for the current stage and passes the event's arguments on to it. The
// stage is remembered, so a call that still arrives after the tutorial moved from 4 to 5 does
// nothing.
template <class... Args, class Fn>
void Tutorial::Listen(engine::Event<Args...>& event, engine::Subscription& slot, Fn fn) {
    const int32_t stage = TutorialState;
    slot = event.Subscribe([this, stage, fn](Args... args) {
        if (Running() && TutorialState == stage) (this->*fn)(args...);
    });
}

// Method names count from 1 and the stored state from 0: state 4 runs Stage5Start.
void Tutorial::RunStageStart() {
    switch (TutorialState) {
        case 0:
            return Stage1Start();
        case 1:
            return Stage2Start();
        case 2:
            return Stage3Start();
        case 3:
            return Stage4Start();
        case 4:
            return Stage5Start();
        case 5:
            return Stage6Start();
        case 6:
            return Stage7Start();
        case 7:
            return Stage8Start();
        case 8:
            return Stage9Start();
        case 9:
            return Stage10Start();
        case 10:
            return Stage11Start();
        case 11:
            return Stage12Start();
        case 12:
            return Stage13Start();
        default:
            return;
    }
}

// ---- the stages ----

void Tutorial::Stage1Start() {
    if (Deliverable* market = MarketDeliverable.Get()) market->gameObject().SetActive(false);
    if (Wood)
        _listener = Wood->OnCountChanged.Subscribe([this, stage = TutorialState] {
            if (Running() && TutorialState == stage && Wood->Count >= WOOD_TO_GATHER) Stage1Finish();
        });
}

void Tutorial::Stage1Finish() {
    AdvanceTutorial();
}

void Tutorial::Stage2Start() {
    Deliverable* market = MarketDeliverable.Get();
    // Built already (a kill came between the last payment and this stage's save): nothing to wait for.
    if (!market || market->IsFinished()) {
        // Advances from inside the running start method; a missing market ends the stage as well,
        // so the tutorial cannot hang on it.
        Stage2Finish();
        return;
    }
    market->gameObject().SetActive(true);
    _listener = market->OnFinished.AddListener([this, stage = TutorialState] {
        if (Running() && TutorialState == stage) Stage2Finish();
    });
}

void Tutorial::Stage2Finish() {
    AdvanceTutorial();
}

void Tutorial::Stage3Start() {
    Listen(MarketUI::WoodSoldEvent, _listener, &Tutorial::Stage3Finish);
}

void Tutorial::Stage3Finish() {
    AdvanceTutorial();
}

void Tutorial::Stage4Start() {
    SinkBlocker();
    Listen(TD::BattleCameraSwitcher::ShowingTDView, _listener, &Tutorial::Stage4Finish);
}

void Tutorial::Stage4Finish() {
    AdvanceTutorial();
}

// The first tower is paid with the coins the wood fetched; only a player who spent them since (a
// restart took the towers away) is given what the archer costs.
void Tutorial::Stage5Start() {
    if (const TD::TurretCosts* archer =
            ArcherButton ? ArcherButton->GetComponent<TD::TurretCosts>() : nullptr)
        TopUpCoins(archer->Price());
    StopPlayer();
    SetActive(ArcherButton, true);
    SetActive(BlockedPlacingArea, true);
    ShowHand(TutorialHand);
    // Dragging a tower spans two stages: this one ends when the drag starts, the next when it
    // ends.
    Listen(TD::TDDragDrop::DragginStarted, _listener, &Tutorial::Stage5Finish);
}

void Tutorial::Stage5Finish() {
    SetActive(TutorialHand, false);
    AdvanceTutorial();
}

void Tutorial::Stage6Start() {
    Listen(TD::TDDragDrop::DragginEnded, _listener, &Tutorial::Stage6Finish);
}

void Tutorial::Stage6Finish(bool placedUnit) {
    // A drop that placed nothing returns to the stage before, whose start shows the hand again and
    // waits for a new drag. The button and the placing area stay active for that second try.
    if (!placedUnit) {
        PreviousTutorial();
        return;
    }
    SetActive(ArcherButton, false);
    SetActive(BlockedPlacingArea, false);
    AdvanceTutorial();
}

void Tutorial::Stage7Start() {
    // Raises the coins to the constant, not by it, so repeated tries through PreviousTutorial do
    // not add up.
    TopUpCoins(MELEE_COINS);
    SetActive(MeleeButton, true);
    SetActive(BlockedPlacingArea2, true);
    StopPlayer();
    ShowHand(TutorialHand2);
    Listen(TD::TDDragDrop::DragginStarted, _listener, &Tutorial::Stage7Finish);
}

void Tutorial::Stage7Finish() {
    SetActive(TutorialHand2, false);
    AdvanceTutorial();
}

void Tutorial::Stage8Start() {
    Listen(TD::TDDragDrop::DragginEnded, _listener, &Tutorial::Stage8Finish);
}

void Tutorial::Stage8Finish(bool placedUnit) {
    if (!placedUnit) {
        PreviousTutorial();
        return;
    }
    SetActive(MeleeButton, false);
    SetActive(BlockedPlacingArea2, false);
    AdvanceTutorial();
}

void Tutorial::Stage9Start() {
    TopUpCoins(CANNON_COINS);
    SetActive(CannonButton, true);
    SetActive(BlockedPlacingArea3, true);
    StopPlayer();
    ShowHand(TutorialHand3);
    Listen(TD::TDDragDrop::DragginStarted, _listener, &Tutorial::Stage9Finish);
}

void Tutorial::Stage9Finish() {
    SetActive(TutorialHand3, false);
    AdvanceTutorial();
}

void Tutorial::Stage10Start() {
    Listen(TD::TDDragDrop::DragginEnded, _listener, &Tutorial::Stage10Finish);
}

void Tutorial::Stage10Finish(bool placedUnit) {
    if (!placedUnit) {
        PreviousTutorial();
        return;
    }
    // From here no tower button is shown until Stage13Finish or Remove brings back all three.
    SetActive(CannonButton, false);
    SetActive(BlockedPlacingArea3, false);
    AdvanceTutorial();
}

// The woodcutter stays where he stands until the battle starts, so the taps go to the towers.
void Tutorial::Stage11Start() {
    StopPlayer();
    SetActive(TutorialHand4, true);
    Listen(TD::TowerSelection::TowerSelected, _listener, &Tutorial::Stage11Finish);
}

void Tutorial::Stage11Finish() {
    SetActive(TutorialHand4, false);
    AdvanceTutorial();
}

void Tutorial::Stage12Start() {
    TopUpCoins(UPGRADE_COINS);
    StopPlayer();
    SetActive(TutorialHand5, true);
    Listen(TD::TowerSelection::TowerUpgraded, _listener, &Tutorial::Stage12Finish);
    // The second slot holds the way back: deselecting the tower before upgrading returns to the
    // stage that asks for a selection.
    Listen(TD::TowerSelection::TowerDeSelected, _revert, &Tutorial::Stage11Revert);
}

void Tutorial::Stage12Finish() {
    // Has to come before DeselectTower: the state is still 11 here, so a TowerDeSelected raised by
    // it would pass the stage guard, run Stage11Revert and send the tutorial back instead of on.
    StopListening();
    SetActive(TutorialHand5, false);
    if (TD::TowerSelection* selection = TowerSelection.Get()) {
        selection->DeselectTower();
        if (const TD::TDDragDrop* drag = TD::TDDragDrop::Instance())
            if (UIDialog* buy = drag->BuyTowerDialog.Get()) buy->Show();
        selection->UpdateUI();
    }
    AdvanceTutorial();
}

// Despite its number it serves Stage12Start's second subscription: state 11 goes back to 10, and
// Stage11Start shows TutorialHand4 again.
void Tutorial::Stage11Revert() {
    StopListening();
    SetActive(TutorialHand4, false);
    SetActive(TutorialHand5, false);
    PreviousTutorial();
}

void Tutorial::Stage13Start() {
    StopPlayer();
    Listen(Level::BattleStarted, _listener, &Tutorial::Stage13Finish);
    SetActive(BattleButton, true);
    SetActive(TutorialHand6, true);
}

// Stored as finished, so a later start in this world neither replays the battle's stages nor
// takes away the towers built since.
void Tutorial::Stage13Finish() {
    // Does not go through GoTo, whose clamp would turn FINISHED back into LAST_STAGE. The panel is
    // hidden before the state changes, since ShowStage looks it up by TutorialState. The object
    // stays alive, still listening for the next world.
    StopListening();
    SetActive(TutorialHand6, false);
    FreePlayer();
    ShowTowerButtons(true);
    ShowStage(false);
    TutorialState = FINISHED;
    Save();
}

// ---- helpers ----

void Tutorial::TopUpCoins(int32_t target) const {
    // Does not take coins away: with 30 held and a target of 50 it adds 20, with 60 it does
    // nothing. The save follows because Add alone leaves the store unchanged.
    if (!Coins || Coins->Count >= target) return;
    Coins->Add(target - Coins->Count);
    Coins->Save();
}

// What the battle's stages built goes, with the price steps it climbed: the stages buy again.
void Tutorial::RemoveTowers() const {
    if (TD::TowerDefense* arena = TD::TowerDefense::Current()) arena->RemoveTowers();
    if (const TD::TDDragDrop* drag = TD::TDDragDrop::Instance())
        for (const auto& ref : drag->TurretCosts)
            if (TD::TurretCosts* costs = ref.Get(); costs && costs->TurretsCount > 0) costs->ResetState();
}

void Tutorial::SinkBlocker() const {
    engine::GameObject* blocker = TDBlocker.Get();
    if (!blocker) return;
    engine::Transform& t = blocker->transform();
    if (!engine::Tweens::Find()) {
        t.SetPosition(t.Position() - glm::vec3(0, BLOCKER_DROP, 0));
        return;
    }
    // MoveBy is relative, so an earlier tween still moving the blocker is ended first, or the two
    // would add up.
    engine::Tweens::Kill(t, true);
    engine::Tweens::MoveBy(t, {0, -BLOCKER_DROP, 0}, BLOCKER_TIME);
}

void Tutorial::ShowTowerButtons(bool shown) const {
    SetActive(MeleeButton, shown);
    SetActive(ArcherButton, shown);
    SetActive(CannonButton, shown);
}

void Tutorial::SetActive(const engine::Ref<engine::GameObject>& object, bool active) {
    if (engine::GameObject* g = object.Get()) g->SetActive(active);
}

void Tutorial::ShowHand(const engine::Ref<engine::GameObject>& hand) {
    engine::GameObject* g = hand.Get();
    if (!g) return;
    // The hand is switched on before its mover starts. The leading :: names the class, as the
    // member TutorialHand hides it here.
    g->SetActive(true);
    if (::TutorialHand* mover = g->GetComponentInChildren<::TutorialHand>()) mover->Initialize();
}

void Tutorial::StopPlayer() {
    PlayerController* player = PlayerController::Instance();
    if (!player) return;
    // The flag alone would leave the animator with its last Velocity, so the walk could go on
    // playing in place.
    player->MovementEnabled = false;
    if (player->Animator) player->Animator->SetFloat("Velocity", 0);
}

void Tutorial::FreePlayer() {
    // MovementEnabled is a plain switch, not a count: one call undoes however many StopPlayer
    // calls came before.
    if (PlayerController* player = PlayerController::Instance()) player->MovementEnabled = true;
}
