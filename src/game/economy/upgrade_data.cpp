/*
 * Holds one upgrade's level and sells the next one. The level is the input to both curves, so
 * price and value are computed on demand and only the level is saved. Loading and buying both pass
 * through CheckLastUpgrade, which closes the sale once the price curve reaches its end value, and
 * then raise events for listeners.
 */
#include "game/economy/upgrade_data.h"

#include <cmath>

#include "engine/prefs/prefs.h"
#include "game/core/core_events.h"
#include "game/core/persistence_storage.h"
#include "game/core/save_load_mgr.h"
#include "game/core/storage.h"
#include "game/services/vibration_mgr.h"
#include "game/shared/content_warning.h"
#include "game/shared/resource.h"

void UpgradeData::Describe(engine::Fields<UpgradeData>& f) {
    f.Field("ID", &UpgradeData::ID);
    f.Field("ResourceCost", &UpgradeData::ResourceCost);
    f.Field("CostIncreaseCurve", &UpgradeData::CostIncreaseCurve);
    f.Field("ValueIncreaseCurve", &UpgradeData::ValueIncreaseCurve);
    f.Field("DisableReset", &UpgradeData::DisableReset);
    f.Op("TryBuy", &UpgradeData::TryBuy);
    f.Event("OnUpgradeBought", &UpgradeData::OnUpgradeBought);
    f.Event("OnLoad", &UpgradeData::OnLoad);
    f.Event("OnResetState", &UpgradeData::OnResetState);
    f.Event("OnLastUpgrade", &UpgradeData::OnLastUpgrade);
}

std::string UpgradeData::KeyFor(int32_t id) {
    // The ID is the only varying part, so two upgrades sharing one would share a saved level.
    return KEY_PREFIX + Tarvex::PersistenceStorage::IntegerText(id);
}

int32_t UpgradeData::Cost() const {
    // The price at the current level is that of the next purchase. Fractions round up: a curve
    // value of 12.1 costs 13.
    return static_cast<int32_t>(std::ceil(CostIncreaseCurve.Evaluate(float(upgradeCount))));
}

float UpgradeData::Value() const {
    return ValueIncreaseCurve.Evaluate(float(upgradeCount));
}

bool UpgradeData::CanAfford() const {
    return ResourceCost && ResourceCost->Count >= Cost();
}

void UpgradeData::Awake() {
    // Must precede Load, whose CheckLastUpgrade reads the flag.
    _broken = IsBroken();
    _onSave = SaveLoadMgr::OnSave.Subscribe([this] { Save(); });
    _onLoad = SaveLoadMgr::OnLoad.Subscribe([this] { Load(); });
    _onNextWorld = CoreEvents::OnNextWorldLoaded.Subscribe([this] { ResetState(); });
    Load();
}

void UpgradeData::OnDestroy() {
    _onSave.Reset();
    _onLoad.Reset();
    _onNextWorld.Reset();
}

bool UpgradeData::IsBroken() const {
    const char* why = nullptr;
    if (!ResourceCost)
        why = "no ResourceCost; the upgrade cannot be bought";
    else if (CostIncreaseCurve.Keys().size() < 2)
        why =
            "CostIncreaseCurve needs two keys (the second is the maxed price); the upgrade cannot be bought";
    else if (ValueIncreaseCurve.Keys().empty())
        why = "ValueIncreaseCurve has no keys; the upgrade cannot be bought";
    if (why) ContentWarning(gameObject(), "UpgradeData", why);
    return why != nullptr;
}

void UpgradeData::Save() const {
    engine::Prefs::SetInt(Key(), upgradeCount);
}

void UpgradeData::Load() {
    upgradeCount = engine::Prefs::GetIntIn(Key(), 0, 0, Storage::MAX_COUNT);
    CheckLastUpgrade();
    OnLoad.Raise();
    // Raised on load as well, without a purchase, so listeners should take it as a sign that the
    // level may have changed.
    OnUpgradeBought.Raise();
}

void UpgradeData::CheckLastUpgrade() {
    // Broken content reads as maxed, so nothing is ever sold for a price it does not have.
    if (_broken) {
        // Set without raising OnLastUpgrade.
        IsLastUpgrade = true;
        return;
    }
    // An exact comparison with the unrounded curve. If the curve climbs steadily from 10 at level
    // 0 to a second key of 60 at level 5, the fifth purchase makes it maxed and the price of 60 is
    // never charged.
    if (CostIncreaseCurve.Keys()[1].value != CostIncreaseCurve.Evaluate(float(upgradeCount))) return;
    IsLastUpgrade = true;
    OnLastUpgrade.Raise();
}

void UpgradeData::TryBuy() {
    if (IsLastUpgrade || !CanAfford()) return;
    {
        engine::Prefs::Group save;
        // Cost depends on upgradeCount, so the payment must come before the increment or the buyer
        // would pay the following level's price.
        ResourceCost->Subtract(Cost());
        ++upgradeCount;
        Save();
    }
    // Runs before OnUpgradeBought so its listeners see the current IsLastUpgrade; on the final
    // purchase OnLastUpgrade is therefore raised first.
    CheckLastUpgrade();
    VibrationMgr::Vibrate(VibrationType::MediumImpact);
    OnUpgradeBought.Raise();
}

void UpgradeData::ResetState() {
    if (DisableReset) return;
    upgradeCount = 0;
    // A broken upgrade stays marked as maxed after a reset, which keeps TryBuy closed.
    IsLastUpgrade = _broken;
    Save();
    OnResetState.Raise();
}
