/*
 * Lets the player pick a tower by touch in the battle view and buy its next level. A touch goes
 * from Update to PickTower, whose raycast decides between selecting a tower and dropping the
 * selection. SelectedTower is the state the rest works from: UpdateUI redraws or closes the
 * upgrade panel from it, after each selection change, purchase and change of the resource count.
 * Selecting a tower closes the buy dialog, and touching elsewhere brings it back.
 */
#include "game/battle/tower_selection.h"

#include "engine/core/game_object.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics.h"
#include "engine/physics/raycast_hit.h"
#include "engine/prefs/prefs.h"
#include "engine/tween/tweens.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/battle/battle_camera_switcher.h"
#include "game/battle/battle_effects.h"
#include "game/battle/td_drag_drop.h"
#include "game/battle/tower.h"
#include "game/core/const.h"
#include "game/core/game_layers.h"
#include "game/shared/resource.h"
#include "game/ui/controls.h"
#include "game/ui/ui_dialog.h"

namespace TD {

namespace {

// Both helpers skip unset references, so a panel may leave out some of its buttons or texts.
void Show(const engine::Ref<engine::GameObject>& ref, bool shown) {
    if (engine::GameObject* g = ref.Get()) g->SetActive(shown);
}

void Write(const engine::Ref<engine::Text>& ref, const std::string& value) {
    if (engine::Text* t = ref.Get()) t->SetText(value);
}

}  // namespace

void TowerSelection::Describe(engine::Fields<TowerSelection>& f) {
    f.Field("Resource", &TowerSelection::Resource);
    f.Field("UpgradeDialog", &TowerSelection::UpgradeDialog);
    f.Field("Upgrade1EnabledButton", &TowerSelection::Upgrade1EnabledButton);
    f.Field("Upgrade1DisabledButton", &TowerSelection::Upgrade1DisabledButton);
    f.Field("Upgrade2EnabledButton", &TowerSelection::Upgrade2EnabledButton);
    f.Field("Upgrade2DisabledButton", &TowerSelection::Upgrade2DisabledButton);
    f.Field("Upgrade1EnabledCostText", &TowerSelection::Upgrade1EnabledCostText);
    f.Field("Upgrade1DisabledCostText", &TowerSelection::Upgrade1DisabledCostText);
    f.Field("Upgrade2EnabledCostText", &TowerSelection::Upgrade2EnabledCostText);
    f.Field("Upgrade2DisabledCostText", &TowerSelection::Upgrade2DisabledCostText);
    f.Field("UpgradeEnable1Image", &TowerSelection::UpgradeEnable1Image);
    f.Field("UpgradeDisabled1Image", &TowerSelection::UpgradeDisabled1Image);
    f.Field("UpgradeEnabled2Image", &TowerSelection::UpgradeEnabled2Image);
    f.Field("UpgradeDisabled2Image", &TowerSelection::UpgradeDisabled2Image);
    f.Field("UpgradeInfoText", &TowerSelection::UpgradeInfoText);
    f.Op("UpgradeTowerClicked", &TowerSelection::UpgradeTowerClicked);
    f.Op("DeselectTower", &TowerSelection::DeselectTower);
    f.Event("TowerSelected", &TowerSelection::TowerSelected);
    f.Event("TowerDeSelected", &TowerSelection::TowerDeSelected);
    f.Event("TowerUpgraded", &TowerSelection::TowerUpgraded);
}

void TowerSelection::Awake() {
    _battleView = BattleCameraSwitcher::ShowingTDView.Subscribe([this] { OnBattleView(); });
    _normalView = BattleCameraSwitcher::ShowingNormalView.Subscribe([this] { OnNormalView(); });
    // Keeps the affordable state current while the panel is open, since coins may arrive during a
    // wave.
    if (Resource) _countChanged = Resource->OnCountChanged.Subscribe([this] { UpdateUI(); });
}

void TowerSelection::OnBattleView() {
    _isBattleView = true;
}

void TowerSelection::OnNormalView() {
    _isBattleView = false;
    // Leaving the battle view drops the selection, so no range or highlight stays visible and the
    // panel closes.
    DeselectTower();
}

void TowerSelection::Update() {
    const Controls* controls = Controls::Instance();
    if (!_isBattleView || !controls || !controls->TouchDown) return;
    PickTower();
}

void TowerSelection::PickTower() {
    engine::Ray ray;
    if (!engine::Physics::Find() || !Controls::PointerRay(ray)) return;
    engine::RaycastHit hit;
    // The mask has the single bit of the tower blockade layer, so other colliders in front of a
    // tower do not catch the touch.
    if (engine::Physics::Raycast(ray, RAY_LENGTH, 1u << GameLayers::TDTowerBlockade, &hit) && hit.collider) {
        // The search for the tower starts at the collider's parent, so a blockade collider must
        // sit below its tower in the hierarchy.
        const engine::Transform* parent = hit.collider->transform().Parent();
        Tower* tower = parent ? parent->gameObject().GetComponentInParent<Tower>() : nullptr;
        // A blockade without a tower leaves the current selection as it is.
        if (!tower) return;
        // Deselecting first restores the old tower's look and clears _upgradeShown, so the panel
        // opens anew even when the same tower is touched again.
        DeselectTower();
        SelectTower(*tower);
        UpdateUI();
        return;
    }
    // With nothing selected a touch on empty ground does nothing; the buy dialog returns only when
    // a selection ends this way.
    if (!SelectedTower) return;
    DeselectTower();
    ShowBuyDialog();
    UpdateUI();
}

void TowerSelection::ShowBuyDialog() {
    const TDDragDrop* drag = TDDragDrop::Instance();
    if (UIDialog* dialog = drag ? drag->BuyTowerDialog.Get() : nullptr) dialog->Show();
}

void TowerSelection::SelectTower(Tower& tower) {
    // Set before UpdateUI, which reads the selection to decide whether to show the panel.
    SelectedTower = &tower;
    tower.SetRangeVisible(true);
    tower.ChangeMaterial(true);
    const TDDragDrop* drag = TDDragDrop::Instance();
    if (UIDialog* dialog = drag ? drag->BuyTowerDialog.Get() : nullptr) dialog->OnExitClicked();
    UpdateUI();
    TowerSelected.Raise();
}

void TowerSelection::DeselectTower() {
    if (!SelectedTower) {
        // A selected tower destroyed meanwhile (the world moved on) is simply forgotten.
        SelectedTower.Reset();
        return;
    }
    Tower* tower = SelectedTower.Get();
    tower->SetRangeVisible(false);
    tower->ResetMaterials();
    // Must precede UpdateUI: only with an empty selection does it close the panel and let it open
    // for the next tower.
    SelectedTower.Reset();
    UpdateUI();
    TowerDeSelected.Raise();
}

void TowerSelection::UpdateUI() {
    const Tower* tower = SelectedTower.Get();
    UIDialog* dialog = UpgradeDialog.Get();
    // Also covers a selected tower that has since been destroyed: the panel closes at the next
    // update.
    if (!tower) {
        if (dialog) dialog->OnExitClicked();
        _upgradeShown = false;
        return;
    }
    // Opened once per selection: every coin gained during a wave must not pop the panel again.
    if (dialog && !_upgradeShown) dialog->Show();
    _upgradeShown = true;
    ShowUpgradeButtons(*tower, tower->UpgradePrice(tower->TowerLevel + 1));
}

std::string TowerSelection::UpgradeInfo(const Tower& tower) {
    // Levels are stored from 0 but shown from 1: TowerLevel 0 reads "Level 1 » 2", followed by the
    // gain if there is one.
    const int32_t shown = tower.TowerLevel + 1;
    if (tower.TowerLevel >= Tower::MAX_LEVEL)
        return "Level " + std::to_string(shown) + " \u00b7 " + MAX_LABEL;
    const std::string gain = tower.NextLevelGain();
    return "Level " + std::to_string(shown) + " \u00bb " + std::to_string(shown + 1) +
           (gain.empty() ? "" : " \u00b7 " + gain);
}

void TowerSelection::ShowUpgradeButtons(const Tower& tower, int32_t price) {
    Write(UpgradeInfoText, UpgradeInfo(tower));
    const auto* sprites = Tarvex::Constants::Const::Sprites();
    // The sprite list holds two pictures per tower type, one for level 0 and one for the levels
    // above. Type 3 uses entry 6 at level 0 and entry 7 afterwards; an index beyond the list
    // leaves the images unchanged.
    const size_t picture = size_t(tower.TowerType) * 2 + (tower.TowerLevel == 0 ? 0 : 1);
    if (sprites && picture < sprites->upgradeSprites.size())
        for (const auto* image :
             {&UpgradeEnable1Image, &UpgradeDisabled1Image, &UpgradeEnabled2Image, &UpgradeDisabled2Image})
            if (engine::Image* i = image->Get()) i->Sprite = sprites->upgradeSprites[picture];
    // All four are hidden first, so exactly one of them is switched on below.
    for (const auto* button :
         {&Upgrade1EnabledButton, &Upgrade1DisabledButton, &Upgrade2EnabledButton, &Upgrade2DisabledButton})
        Show(*button, false);
    // Without a Resource nothing is affordable, and the disabled buttons show.
    const bool affordable = Resource && Resource->Count >= price;
    const std::string label = std::to_string(price);
    if (tower.TowerLevel == 0) {
        Show(affordable ? Upgrade1EnabledButton : Upgrade1DisabledButton, true);
        Write(affordable ? Upgrade1EnabledCostText : Upgrade1DisabledCostText, label);
    } else if (tower.TowerLevel == 1 && affordable) {
        Show(Upgrade2EnabledButton, true);
        Write(Upgrade2EnabledCostText, label);
    } else {
        // Reached by a level 1 tower the player cannot pay for, which shows its price, and by
        // higher levels, which show MAX_LABEL once MAX_LEVEL is reached.
        Show(Upgrade2DisabledButton, true);
        Write(Upgrade2DisabledCostText, tower.TowerLevel >= Tower::MAX_LEVEL ? MAX_LABEL : label);
    }
}

void TowerSelection::UpgradeTowerClicked() {
    Tower* tower = SelectedTower.Get();
    if (!tower || !Resource) return;
    const int32_t price = tower->UpgradePrice(tower->TowerLevel + 1);
    // Price and level are checked again at the click, whatever button is showing. Only levels 0
    // and 1 can be upgraded here.
    if (Resource->Count < price || tower->TowerLevel > 1) return;
    {
        // Groups the stored changes of the payment and the upgrade, so that one is not kept
        // without the other.
        engine::Prefs::Group save;
        Resource->Subtract(price);
        tower->UpgradeTower();
    }
    engine::Transform& t = tower->transform();
    if (engine::Tweens::Find()) {
        // Ends a pop still running from an earlier upgrade before a new one starts on the same
        // transform. The scale is set to 0 only when tweens exist; otherwise the tower would stay
        // invisible.
        engine::Tweens::Kill(t, true);
        t.SetLocalScale(glm::vec3(0.0f));
        engine::Tweens::Scale(t, 1.0f, POP_TIME).SetEase(engine::Ease::OutBack);
    }
    BattleEffects::Spawn(UPGRADE_EFFECT, t.Position() + glm::vec3(0, UPGRADE_EFFECT_LIFT, 0));
    // Needed after the upgrade even if the payment already refreshed the panel, because that
    // refresh would still have seen the old level.
    UpdateUI();
    TowerUpgraded.Raise();
    BattleEffects::Sound(FxType::BUILD_END, BattleEffects::BUILD_VOLUME, BattleEffects::BUILD_PITCH);
}

}  // namespace TD
