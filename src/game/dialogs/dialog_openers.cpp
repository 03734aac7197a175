#include "game/dialogs/dialog_openers.h"

#include "game/battle/tower_defense.h"
#include "game/core/game_settings.h"
#include "game/core/storage.h"
#include "game/dialogs/chests_dialog.h"
#include "game/dialogs/dialog_mgr.h"
#include "game/dialogs/level_completed_dialog_full.h"
#include "game/dialogs/level_failed_dialog.h"
#include "game/dialogs/new_weapon_dialog.h"
#include "game/dialogs/settings_dialog.h"
#include "game/dialogs/shop_dialog.h"
#include "game/lab/lab.h"
#include "game/lab/unlockable.h"
#include "game/rules/chest_rules.h"
#include "game/rules/world_reward.h"
#include "game/world/level.h"

void DialogOpeners::Describe(engine::Fields<DialogOpeners>& f) {
    f.Op("OpenShop", &DialogOpeners::OpenShop);
    f.Op("OpenSettings", &DialogOpeners::OpenSettings);
}

void DialogOpeners::Awake() {
    worldAdvanced_ = Level::OnWorldAdvanced.Subscribe([this] { OpenLevelCompleted(); });
    waveFailed_ = TD::TowerDefense::WaveFailEvent.Subscribe([this] { OpenLevelFailed(); });
    settingsRequested_ = GameSettings::SettingsDialogRequested.Subscribe([this] { OpenSettings(); });
    upgradeOffered_ = Lab::UpgradeOffered.Subscribe(
        [](const Unlockable& stage) { NewWeaponDialog::Open(stage.DescriptionText, stage.Icon); });
}

void DialogOpeners::Start() {
    if (WorldReward::Waiting())
        OpenLevelCompleted();
    else if (ChestRules::Waiting())
        ChestsDialog::Open();
}

void DialogOpeners::OnDestroy() {
    worldAdvanced_.Reset();
    waveFailed_.Reset();
    settingsRequested_.Reset();
    upgradeOffered_.Reset();
}

// The reward was stored with the advance; it is shown until its claim clears it, once at a time.
void DialogOpeners::OpenLevelCompleted() {
    const std::optional<WorldReward::Reward> reward = WorldReward::Waiting();
    if (!reward || reward_) return;
    reward_ = DialogMgr::Open<LevelCompletedDialog_Full>(reward->coins, reward->gems > 0, reward->gems);
}

void DialogOpeners::OpenLevelFailed() {
    LevelFailedDialog::Open();
}

void DialogOpeners::OpenSettings() {
    DialogMgr::Open<SettingsDialog>();
}

void DialogOpeners::OpenShop() {
    ShopDialog::Open();
}
