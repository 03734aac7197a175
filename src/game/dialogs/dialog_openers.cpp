/*
 * Connects game events to the dialogs they open. Awake subscribes, Start picks up a reward, chests
 * or an attack still waiting, and OnDestroy drops the subscriptions. A stored reward opens the
 * level-completed dialog, whose close restarts the wait for an attack; that wait is a routine that
 * outlasts the dialogs and the loading cover before it switches to the builder. CheckContent
 * verifies that each dialog type it lists has a template.
 */
#include "game/dialogs/dialog_openers.h"

#include <functional>

#include "engine/content/content.h"
#include "engine/core/field_codecs.h"
#include "engine/core/load_context.h"
#include "game/battle/tower_defense.h"
#include "game/city/city_builder_state_changer.h"
#include "game/core/const.h"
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
#include "game/ui/screen_load_transition.h"
#include "game/world/level.h"

namespace {

// Uses the same GetPrefab lookup as DialogMgr::Create, so a type that passes here is also found
// when its dialog opens. The throw ends the check at the first type without a template.
template <class T>
void RequireTemplate(const Tarvex::Constants::Const& constants) {
    if (DialogMgr::GetPrefab<T>()) return;
    throw engine::ContentError(engine::Content::Current().AssetFile(constants.Name()), "", "Const", "dialogs",
                               "no template listed carries a " + engine::detail::RegisteredName<T>() +
                                   ", so that dialog could never open");
}

}  // namespace

void DialogOpeners::CheckContent(engine::ContentCheck& check) const {
    const Tarvex::Constants::Const* constants = Tarvex::Constants::Const::Instance();
    if (!constants) check.Fail("", "no constants asset is loaded, so no dialog could open");
    RequireTemplate<LevelCompletedDialog_Full>(*constants);
    RequireTemplate<LevelFailedDialog>(*constants);
    RequireTemplate<NewWeaponDialog>(*constants);
    RequireTemplate<ChestsDialog>(*constants);
    RequireTemplate<ShopDialog>(*constants);
    RequireTemplate<SettingsDialog>(*constants);
}

void DialogOpeners::Describe(engine::Fields<DialogOpeners>& f) {
    f.Op("OpenShop", &DialogOpeners::OpenShop);
    f.Op("OpenSettings", &DialogOpeners::OpenSettings);
}

void DialogOpeners::Awake() {
    _worldAdvanced = Level::OnWorldAdvanced.Subscribe([this] { OpenLevelCompleted(); });
    _waveFailed = TD::TowerDefense::WaveFailEvent.Subscribe([this] { OpenLevelFailed(); });
    _settingsRequested = GameSettings::SettingsDialogRequested.Subscribe([this] { OpenSettings(); });
    _upgradeOffered = Lab::UpgradeOffered.Subscribe(
        [](const Unlockable& stage) { NewWeaponDialog::Open(stage.DescriptionText, stage.Icon); });
}

void DialogOpeners::Start() {
    // The reward goes first and the chests are left out in that case, because closing the reward
    // dialog schedules them itself.
    if (WorldReward::Waiting())
        OpenLevelCompleted();
    else if (ChestRules::Waiting())
        ChestsDialog::Open();
    OpenAttackWhenFree();
}

void DialogOpeners::OnDestroy() {
    // Several callbacks capture this, so none may stay subscribed once the object is gone.
    _worldAdvanced.Reset();
    _waveFailed.Reset();
    _settingsRequested.Reset();
    _upgradeOffered.Reset();
    _rewardClosing.Reset();
}

// The reward was stored with the advance; it is shown until its claim clears it, once at a time.
void DialogOpeners::OpenLevelCompleted() {
    const std::optional<WorldReward::Reward> reward = WorldReward::Waiting();
    // While the dialog in _reward exists, another call must not open a second one for the same
    // reward.
    if (!reward || _reward) return;
    _reward = DialogMgr::Open<LevelCompletedDialog_Full>(reward->coins, reward->gems > 0, reward->gems);
    if (LevelCompletedDialog_Full* dialog = _reward.Get())
        _rewardClosing = dialog->OnClose.Subscribe([this] {
            // The wait starts again from the close, so chests it brings open first.
            StopRoutine(_attack);
            _attack = {};
            OpenAttackWhenFree();
        });
}

void DialogOpeners::OpenAttackWhenFree() {
    // A set _attack means a wait is already running; AttackWhenFree empties it when the wait ends,
    // which lets a later call start a new one.
    if (!WorldReward::AttackWaiting() || _attack) return;
    _attack = StartRoutine(AttackWhenFree());
}

// The reward's close loads the next world and may bring the chests: the attack waits for both.
bool DialogOpeners::FreeForAttack() {
    const DialogMgr* mgr = DialogMgr::Instance();
    const ScreenLoadTransition* cover = ScreenLoadTransition::Instance();
    // An absent manager or loading cover does not hold the attack back.
    return (!mgr || !mgr->AreThereActiveDialogs) && (!cover || !cover->Shown()) &&
           CityBuilderStateChanger::MainGameAtRest();
}

engine::Routine DialogOpeners::AttackWhenFree() {
    // The chests, when due, open first.
    co_await engine::WaitForSeconds{LevelCompletedDialog_Full::kChestsDelay + 0.1f};
    std::function<bool()> free = &DialogOpeners::FreeForAttack;
    co_await engine::WaitUntil{std::move(free)};
    _attack = {};
    CityBuilderStateChanger* changer = CityBuilderStateChanger::Instance();
    // The wait has no upper limit, so the attack may have been dealt with meanwhile and is looked
    // up again.
    if (!changer || !WorldReward::AttackWaiting()) co_return;
    changer->ChangeToBuilder(true);
    // The attack is marked as made only once the builder is really entered; a refused change
    // leaves it unmarked.
    if (changer->InBuilder()) WorldReward::AttackMade();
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
