#pragma once

#include <cstdint>
#include <string>

#include "engine/core/event.h"
#include "engine/core/ref.h"
#include "engine/core/type_registry.h"
#include "game/battle/battle_events.h"

namespace engine {
class GameObject;
class Image;
class Text;
}  // namespace engine

class Resource;
class UIDialog;

namespace TD {

class Tower;

// Tapping a standing tower in the battle view selects it and opens the upgrade panel with the
// price of its next level and what that level brings; paying upgrades it, up to level 2.
class TowerSelection final : public engine::Behaviour {
public:
    static constexpr float RAY_LENGTH = 1000.0f;
    static constexpr float POP_TIME = 0.35f;
    static constexpr float UPGRADE_EFFECT_LIFT = 0.01f;
    static constexpr const char* UPGRADE_EFFECT = "UpgradePS";
    static constexpr const char* MAX_LABEL = "Max";

    // The panel's line about a tower: its level, the next one and what that brings.
    static std::string UpgradeInfo(const Tower& tower);

    static inline engine::Event<>& TowerSelected = BattleEvents::TowerSelected;
    static inline engine::Event<>& TowerDeSelected = BattleEvents::TowerDeSelected;
    static inline engine::Event<>& TowerUpgraded = BattleEvents::TowerUpgraded;

    ::Resource* Resource = nullptr;
    engine::Ref<Tower> SelectedTower;
    engine::Ref<UIDialog> UpgradeDialog;
    engine::Ref<engine::GameObject> Upgrade1EnabledButton;
    engine::Ref<engine::GameObject> Upgrade1DisabledButton;
    engine::Ref<engine::GameObject> Upgrade2EnabledButton;
    engine::Ref<engine::GameObject> Upgrade2DisabledButton;
    engine::Ref<engine::Text> Upgrade1EnabledCostText;
    engine::Ref<engine::Text> Upgrade1DisabledCostText;
    engine::Ref<engine::Text> Upgrade2EnabledCostText;
    engine::Ref<engine::Text> Upgrade2DisabledCostText;
    engine::Ref<engine::Image> UpgradeEnable1Image;
    engine::Ref<engine::Image> UpgradeDisabled1Image;
    engine::Ref<engine::Image> UpgradeEnabled2Image;
    engine::Ref<engine::Image> UpgradeDisabled2Image;
    // "Level 1 » 2 · Damage +0.7", counted from 1 as players count.
    engine::Ref<engine::Text> UpgradeInfoText;

    static void Describe(engine::Fields<TowerSelection>& f);

    bool IsBattleView() const { return _isBattleView; }

    void SelectTower(Tower& tower);
    void DeselectTower();
    void UpgradeTowerClicked();
    void UpdateUI();
    void OnBattleView();
    void OnNormalView();

private:
    void Awake() override;
    void Update() override;
    void PickTower();
    void ShowUpgradeButtons(const Tower& tower, int32_t price);
    void ShowBuyDialog();

    bool _isBattleView = false;
    bool _upgradeShown = false;
    engine::Subscription _battleView, _normalView, _countChanged;
};

}  // namespace TD
