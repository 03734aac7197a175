#include "game/battle/td_drag_drop.h"

#include "engine/core/game_object.h"
#include "engine/core/runtime.h"
#include "engine/physics/physics.h"
#include "engine/physics/ray.h"
#include "engine/physics/raycast_hit.h"
#include "engine/prefs/prefs.h"
#include "engine/tween/tweens.h"
#include "game/battle/battle_effects.h"
#include "game/battle/tower.h"
#include "game/battle/tower_defense.h"
#include "game/battle/turret_costs.h"
#include "game/core/game_layers.h"
#include "game/player/player_controller.h"
#include "game/ui/controls.h"
#include "game/ui/ui_dialog.h"
#include "game/world/level.h"

namespace TD {

namespace {

constexpr glm::vec3 OUT_OF_SIGHT{0, -1000, 0};
constexpr glm::vec3 WORLD_BOUNCE{0, 0.25f, 0};
constexpr float WORLD_BOUNCE_TIME = 0.25f;

bool Cast(const engine::Ray& ray, int layer, engine::RaycastHit* hit = nullptr) {
    return engine::Physics::Raycast(ray, TDDragDrop::RAY_LENGTH, 1u << layer, hit);
}

}  // namespace

void TDDragDrop::Describe(engine::Fields<TDDragDrop>& f) {
    f.Field("TurretCosts", &TDDragDrop::TurretCosts);
    f.Field("BuyTowerDialog", &TDDragDrop::BuyTowerDialog);
    f.Op("OnDragStart", &TDDragDrop::OnDragStart);
    f.Op("OnPointerUp", &TDDragDrop::QueuePointerUp);
    f.Op("ExitAll", &TDDragDrop::ExitAll);
    f.Event("DragginStarted", &TDDragDrop::DragginStarted);
    f.Event("DragginEnded", &TDDragDrop::DragginEnded);
}

// The buy panel starts closed like every panel; entering the battle view opens it with the shop.
void TDDragDrop::SingletonAwake() {
    _battleView = BattleEvents::ShowingTDView.Subscribe([this] { ShowBuyDialog(); });
}

::TD::TurretCosts* TDDragDrop::CostsOf(int32_t id) const {
    // The sign is tested first, because a negative id cast to size_t would become a huge index.
    if (id < 0 || size_t(id) >= TurretCosts.size()) return nullptr;
    return TurretCosts[size_t(id)].Get();
}

void TDDragDrop::OnDragStart(int32_t buttonID) {
    // A tower still in hand from an earlier press is destroyed, so at most one unplaced copy
    // exists.
    if (Tower* old = SelectedTower.Get()) engine::Destroy(&old->gameObject());
    SelectedTower.Reset();
    const TD::TurretCosts* costs = CostsOf(buttonID);
    const Level* level = Level::Instance();
    // The button's number indexes both the price list and the level's templates, so it must lie
    // inside both. A refusal here leaves nothing selected, and Update then ignores the drag.
    if (!costs || !costs->CanPurchase() || !level || size_t(buttonID) >= level->TowerPrefabs.size()) return;
    engine::GameObject* copy = level->TowerPrefabs[size_t(buttonID)].Instantiate();
    Tower* tower = copy ? copy->GetComponent<Tower>() : nullptr;
    if (!tower) {
        if (copy) engine::Destroy(copy);
        return;
    }
    SelectedTowerID = buttonID;
    copy->transform().SetPosition(OUT_OF_SIGHT);
    copy->transform().SetRotation(glm::quat(1, 0, 0, 0));
    SelectedTower = tower;
    // Off while the tower is in hand; Place turns it on again once the tower has its spot.
    if (engine::GameObject* blockade = tower->SpawnBlockade.Get()) blockade->SetActive(false);
    tower->SetRangeVisible(true);
    // Every drag starts without a verdict: one carried over could place a tower nowhere allowed.
    _canAccept = false;
    _draggingStarted = false;
    DragginStarted.Raise();
}

void TDDragDrop::Update() {
    const Controls* controls = Controls::Instance();
    if (!SelectedTower || !controls) return;
    if (controls->TouchDown) SetPlayerMovement(false);
    if (controls->IsDragging) {
        if (!_draggingStarted) {
            _draggingStarted = true;
            DragginStarted.Raise();
        }
        // Over a standing tower's spot the frame ends here; a release now waits for OnPointerUp.
        if (Drag()) return;
    }
    if (controls->TouchUp) EndDrag();
}

bool TDDragDrop::Drag() {
    Tower* tower = SelectedTower.Get();
    engine::Ray ray;
    if (!tower || !engine::Physics::Find() || !Controls::PointerRay(ray)) return false;
    engine::RaycastHit hit;
    if (Cast(ray, GameLayers::TDGeneralArea, &hit)) {
        tower->transform().SetPosition(hit.point);
        // What the tower would stand on is judged straight down from its spot, whatever the
        // camera's pitch: a slanted ray meets a standing tower's block in front of the spot too.
        ray = engine::Ray(hit.point + glm::vec3(0, SPOT_HEIGHT, 0), {0, -1, 0});
    }
    if (Cast(ray, GameLayers::TDTowerBlockade)) {
        _canAccept = false;
        tower->ChangeMaterial(false);
        return true;
    }
    const bool melee = tower->TowerType == TowerType::Melee;
    bool decided = false, verdict = false;
    if (Cast(ray, GameLayers::TDPath)) {
        decided = true;
        verdict = melee;
    } else if (Cast(ray, GameLayers::TDTowerAllowed)) {
        decided = true;
        verdict = !melee;
    }
    // Neither road nor tower ground: the last verdict stands.
    if (!decided) return false;
    _canAccept = verdict;
    tower->ChangeMaterial(verdict);
    return false;
}

void TDDragDrop::EndDrag() {
    _draggingStarted = false;
    bool placed = false;
    if (_canAccept)
        placed = Place();
    else
        OnBackClicked();
    // Before the news, so a listener that holds the player (the tutorial) is not overridden.
    SetPlayerMovement(true);
    DragginEnded.Raise(placed);
}

void TDDragDrop::LateUpdate() {
    if (!_pointerUpQueued) return;
    _pointerUpQueued = false;
    OnPointerUp();
}

void TDDragDrop::OnPointerUp() {
    // Empty when EndDrag has dealt with the tower earlier in this frame; DragginEnded is then not
    // raised a second time.
    if (!SelectedTower) return;
    OnBackClicked();
    DragginEnded.Raise(false);
}

void TDDragDrop::OnAcceptClicked() {
    Place();
}

bool TDDragDrop::Place() {
    Tower* tower = SelectedTower.Get();
    if (!_canAccept || !tower) return false;
    TD::TurretCosts* costs = CostsOf(SelectedTowerID);
    TowerDefense* arena = TowerDefense::Current();
    // The price is checked again at release: the count may have dropped during the drag.
    if (!costs || !costs->CanPurchase() || !arena) {
        OnBackClicked();
        return false;
    }
    // The tower, its price counter and the coins paid are stored as one step.
    engine::Prefs::Group save;
    ShowBuyDialog();
    tower->ResetMaterials();
    arena->OnTowerSpawned(*tower);
    BattleEffects::Spawn(SPAWN_EFFECT, tower->transform().Position() + glm::vec3(0, SPAWN_EFFECT_LIFT, 0));
    BounceWorld();
    tower->SetRangeVisible(false);
    if (engine::GameObject* blockade = tower->SpawnBlockade.Get()) blockade->SetActive(true);
    tower->Initialize(0);
    SelectedTower.Reset();
    SetPlayerMovement(true);
    costs->TurretBought();
    BattleEffects::Sound(FxType::BUILD_END, BattleEffects::BUILD_VOLUME, BattleEffects::BUILD_PITCH);
    return true;
}

void TDDragDrop::OnBackClicked() {
    ShowBuyDialog();
    if (Tower* tower = SelectedTower.Get()) engine::Destroy(&tower->gameObject());
    SelectedTower.Reset();
    SetPlayerMovement(true);
}

void TDDragDrop::ExitAll() {
    if (UIDialog* dialog = BuyTowerDialog.Get()) dialog->OnExitClicked();
}

void TDDragDrop::ShowBuyDialog() {
    if (UIDialog* dialog = BuyTowerDialog.Get()) dialog->Show();
}

void TDDragDrop::BounceWorld() {
    if (!engine::Tweens::Find()) return;
    // The running tween is ended first, so two quick builds do not punch the same scale at once.
    engine::Tweens::Kill(transform(), true);
    engine::Tweens::PunchScale(transform(), WORLD_BOUNCE, WORLD_BOUNCE_TIME, 10, 1);
}

void TDDragDrop::SetPlayerMovement(bool enabled) {
    if (PlayerController* player = PlayerController::Instance()) player->MovementEnabled = enabled;
}

}  // namespace TD
