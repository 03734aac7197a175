/*
 * Switches between the world view and the battle view as the player crosses the trigger. Both
 * directions pass through SetBattleView, which changes the camera priority and the canvas groups
 * together so that they stay in step. The trigger handlers add the shop, the drag and the events
 * around it.
 */
#include "game/battle/battle_camera_switcher.h"

#include "engine/core/game_object.h"
#include "engine/physics/collider.h"
#include "engine/render/virtual_camera.h"
#include "engine/ui/canvas_group.h"
#include "game/battle/td_drag_drop.h"
#include "game/core/core_events.h"
#include "game/player/player_controller.h"
#include "game/ui/ui_dialog.h"
#include "game/world/gmgr.h"

namespace TD {

void BattleCameraSwitcher::Describe(engine::Fields<BattleCameraSwitcher>& f) {
    f.Field("TowerShopDialog", &BattleCameraSwitcher::TowerShopDialog);
    f.Field("HiddenInBattle", &BattleCameraSwitcher::HiddenInBattle);
    f.Op("CameraToBattle", &BattleCameraSwitcher::CameraToBattle);
    f.Op("CameraToDefault", &BattleCameraSwitcher::CameraToDefault);
    f.Event("ShowingTDView", &BattleCameraSwitcher::ShowingTDView);
    f.Event("ShowingNormalView", &BattleCameraSwitcher::ShowingNormalView);
}

void BattleCameraSwitcher::Awake() {
    // A world can change with the player still inside the trigger, so the view is reset here
    // without waiting for an exit. Only the view changes; no event is raised.
    _nextWorld = CoreEvents::OnNextWorldLoaded.Subscribe([this] { CameraToDefault(); });
}

void BattleCameraSwitcher::OnTriggerEnter(engine::Collider& other) {
    if (!other.gameObject().GetComponent<PlayerController>()) return;
    CameraToBattle();
    if (UIDialog* shop = TowerShopDialog.Get()) shop->Show();
    ShowingTDView.Raise();
}

void BattleCameraSwitcher::OnTriggerExit(engine::Collider& other) {
    if (!other.gameObject().GetComponent<PlayerController>()) return;
    CameraToDefault();
    if (UIDialog* shop = TowerShopDialog.Get()) shop->OnExitClicked();
    if (TDDragDrop* drag = TDDragDrop::Instance()) drag->ExitAll();
    // Raised last, so listeners run after the view, the shop and the drag have been dealt with.
    ShowingNormalView.Raise();
}

void BattleCameraSwitcher::CameraToBattle() {
    SetBattleView(true);
}

void BattleCameraSwitcher::CameraToDefault() {
    SetBattleView(false);
}

void BattleCameraSwitcher::SetBattleView(bool battle) {
    const GMgr* manager = GMgr::Instance();
    // The view is changed by priority alone, 10 in battle and 0 otherwise. With no manager or
    // battle camera the canvas groups below still switch.
    if (engine::VirtualCamera* camera = manager ? manager->BattleCamera.Get() : nullptr)
        camera->Priority = battle ? BATTLE_PRIORITY : DEFAULT_PRIORITY;
    for (const engine::Ref<engine::CanvasGroup>& ref : HiddenInBattle) {
        engine::CanvasGroup* group = ref.Get();
        if (!group) continue;
        group->SetAlpha(battle ? 0.0f : 1.0f);
        // Alpha 0 only makes a group unseen; both flags go off too, so that it does not take
        // touches meant for the field.
        group->Interactable = group->BlocksRaycasts = !battle;
    }
}

}  // namespace TD
