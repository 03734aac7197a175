#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/event.h"
#include "engine/core/ref.h"
#include "engine/core/type_registry.h"
#include "game/battle/battle_events.h"
#include "game/core/singleton_behaviour.h"

class UIDialog;

namespace TD {

class Tower;
class TurretCosts;

// Buying a tower: a press on a shop button makes a copy of the kind's template, the finger drags
// it over the battlefield, and the release places and pays for it on allowed ground (the road for
// melee towers, tower ground for the others, never another tower's spot) or discards it.
class TDDragDrop final : public SingletonBehaviour<TDDragDrop> {
public:
    static constexpr float RAY_LENGTH = 1000.0f;
    static constexpr float SPAWN_EFFECT_LIFT = 0.1f;
    // A spot is judged straight down from this high, above anything that blocks it (trees,
    // rocks, standing towers).
    static constexpr float SPOT_HEIGHT = 20.0f;
    static constexpr const char* SPAWN_EFFECT = "TowerSpawnPS";

    static inline engine::Event<>& DragginStarted = BattleEvents::DragginStarted;
    static inline engine::Event<bool>& DragginEnded = BattleEvents::DragginEnded;

    std::vector<engine::Ref<::TD::TurretCosts>> TurretCosts;
    engine::Ref<UIDialog> BuyTowerDialog;
    engine::Ref<Tower> SelectedTower;
    int32_t SelectedTowerID = 0;

    static void Describe(engine::Fields<TDDragDrop>& f);

    bool CanAccept() const { return _canAccept; }

    void OnDragStart(int32_t buttonID);
    void OnPointerUp();
    void OnAcceptClicked();
    void OnBackClicked();
    void ExitAll();
    // A pointer release seen by the interface; handled after this frame's drag step, so a tower
    // released over allowed ground is placed before the release could discard it.
    void QueuePointerUp() { _pointerUpQueued = true; }

private:
    void SingletonAwake() override;
    void Update() override;
    void LateUpdate() override;
    // True when the pointer is over a standing tower's spot.
    bool Drag();
    void EndDrag();
    // Places and pays for the dragged tower; false (the tower discarded) when it cannot.
    bool Place();
    void SetPlayerMovement(bool enabled);
    void ShowBuyDialog();
    void BounceWorld();
    ::TD::TurretCosts* CostsOf(int32_t id) const;

    bool _canAccept = false;
    bool _draggingStarted = false;
    bool _pointerUpQueued = false;
    engine::Subscription _battleView;
};

}  // namespace TD
