/*
 * Sells the lab's steps one at a time through the Deliverable on the same object. Load, run from
 * Start, restores the saved remainder and the pending flag, and RaiseCosts does nothing before it.
 * OnDeliveryStart records what is left to pay; RaiseCosts then opens the next stage and puts the
 * next price on the site. LabStages holds the count of open steps, so prices, models and the end
 * of the lab are worked out from there. Payment resumes through TryRestartingDelivery once the
 * stage has been presented.
 */
#include "game/lab/lab.h"

#include <algorithm>
#include <cmath>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/prefs/prefs.h"
#include "game/core/storage.h"
#include "game/core/world_scale.h"
#include "game/economy/deliverable.h"
#include "game/economy/resource_cost.h"
#include "game/lab/lab_stages.h"
#include "game/lab/unlock_camera.h"
#include "game/lab/unlockable.h"
#include "game/services/audio_manager.h"
#include "game/shared/content_warning.h"
#include "game/shared/resource.h"

void Lab::Describe(engine::Fields<Lab>& f) {
    f.Field("Canvas", &Lab::Canvas);
    f.Field("Resource", &Lab::Resource);
    f.Field("RaisingCosts", &Lab::RaisingCosts);
    f.Field("Models", &Lab::Models);
    f.Field("CostLeft", &Lab::CostLeft);
    f.Op("RaiseCosts", &Lab::RaiseCosts);
    f.Op("TryRestartingDelivery", &Lab::TryRestartingDelivery);
    f.Event("NewUnlockEvent", &Lab::NewUnlockEvent);
    f.Event("UpgradeOffered", &Lab::UpgradeOffered);
}

// A failed check only clears _usable, which Load and RaiseCosts test later; the subscriptions are
// made either way. Without a Deliverable there is no site to switch off, so Load tests the pointer
// again.
void Lab::Awake() {
    _deliverable = GetComponent<Deliverable>();
    if (!_deliverable) {
        ContentWarning(gameObject(), "Lab", "no Deliverable on the lab's object; the lab does nothing");
        _usable = false;
    } else if (!Resource) {
        ContentWarning(gameObject(), "Lab", "no Resource to pay; the lab is switched off");
        _usable = false;
    } else if (RaisingCosts.Keys().size() < 2) {
        ContentWarning(gameObject(), "Lab", "RaisingCosts needs at least two keys; the lab is switched off");
        _usable = false;
    }
    if (_deliverable) _deliveryStart = _deliverable->OnDeliveryStart.Subscribe([this] { OnDeliveryStart(); });
    _worldLoaded = CoreEvents::OnWorldLoaded.Subscribe([this] { OnWorldLoaded(); });
    _revealEnded = UnlockCamera::AnimationEndedEvent.Subscribe([this] { TryRestartingDelivery(); });
}

void Lab::OnDestroy() {
    _deliveryStart.Reset();
    _worldLoaded.Reset();
    _revealEnded.Reset();
}

int32_t Lab::PriceAt(int unlockIndex) const {
    const float factor = WorldScale::LabPriceFactor(Storage::LevelTotal.Get());
    // The small subtraction keeps float noise from adding a whole unit: 30.00001 becomes 29.99991
    // and rounds up to 30, while 30.2 still gives 31.
    const float price = std::ceil(RaisingCosts.Evaluate(float(unlockIndex)) * factor - 1e-4f);
    // Clamping would let a NaN through, and converting NaN to an integer is undefined. The upper
    // bound of 1.0e9 fits in int32_t.
    if (!std::isfinite(price)) return 1;
    return int32_t(std::clamp(price, 1.0f, 1.0e9f));
}

int Lab::StepCount() const {
    const LabStages* stages = LabStages::Instance();
    return stages ? stages->StageCount() : 0;
}

int Lab::OpenSteps() const {
    const LabStages* stages = LabStages::Instance();
    return stages ? stages->UnlockIndex() : 0;
}

void Lab::Load() {
    _loaded = true;
    if (!_usable) {
        if (_deliverable) SwitchOff();
        return;
    }
    const int index = OpenSteps();
    const int32_t full = PriceAt(index);
    const int32_t stored = engine::Prefs::GetInt(COST_LEFT_KEY, 0);
    CostLeft = stored;
    if (stored < 0 || stored > full) {
        engine::Log::Warning("Lab: saved {} {} is outside 0..{}; the step starts at its full price",
                             COST_LEFT_KEY, stored, full);
        CostLeft = 0;
    }
    // Only a clean 1 opens a step without payment; anything else is dropped.
    const int pending = engine::Prefs::GetInt(UNLOCK_PENDING_KEY, 0);
    if (pending != 0 && pending != 1)
        engine::Log::Warning("Lab: saved {} {} is neither 0 nor 1; nothing is pending", UNLOCK_PENDING_KEY,
                             pending);
    _unlockPending = pending == 1;
    // Zero stands for a missing key as well as a rejected value, so both start at the full price.
    if (CostLeft == 0) CostLeft = full;
    // The site first gets the full price and then the remainder: with a price of 50 and 20 saved,
    // it is reset to 50 and loaded with 20.
    ResetSite(index);
    _deliverable->Cost.Load(CostLeft);
    _deliverable->UpdateText();
    ShowModels(index);
    if (index >= StepCount()) {
        SwitchOff();
        return;
    }
    // The step was paid but its opening was never stored, so it opens now. RaiseCosts sees to
    // resuming the delivery, hence the return.
    if (_unlockPending) {
        RaiseCosts();
        return;
    }
    // A lab that appears around the player found him before this price setting stopped the site.
    TryRestartingDelivery();
}

void Lab::Save() {
    // A remainder of zero is not written: a paid step is stored as the full price with the pending
    // flag set to 1, and the flag is what opens it on the next load.
    if (CostLeft == 0) CostLeft = PriceAt(OpenSteps());
    engine::Prefs::Group save;
    engine::Prefs::SetInt(COST_LEFT_KEY, CostLeft);
    engine::Prefs::SetInt(UNLOCK_PENDING_KEY, _unlockPending ? 1 : 0);
}

void Lab::OnDeliveryStart() {
    if (!_deliverable) return;
    // The remainder is stored as the delivery starts, so the record does not wait for its end.
    // Zero means this delivery pays off the step.
    CostLeft = _deliverable->Cost.AnimationCostLeft;
    if (CostLeft == 0) _unlockPending = true;
    Save();
}

void Lab::RaiseCosts() {
    if (!_loaded || !_usable) return;
    LabStages* stages = LabStages::Instance();
    const int steps = StepCount();
    if (!stages || stages->UnlockIndex() >= steps) {
        SwitchOff();
        return;
    }
    Unlockable* stage = nullptr;
    {
        // The opened step, the new price and the cleared flag are stored together, so a kill
        // neither opens a step twice nor loses a paid one.
        engine::Prefs::Group save;
        _unlockPending = false;
        // OpenNext returns the new count: going from 2 open steps to 3, the next price is
        // PriceAt(3) and the stage just opened is at index 2.
        const int index = stages->OpenNext();
        // The new step starts at its own price, not at what the finished one cost.
        CostLeft = PriceAt(index);
        ResetSite(index);
        stage = stages->StageAt(index - 1);
        if (stage) stage->gameObject().SetActive(true);
        if (index >= steps) SwitchOff();
        ShowModels(index);
        Save();
    }
    // Presentation starts after the group's scope has closed, so sounds, events and the fly-over
    // are not part of the save.
    if (!stage) {
        ContentWarning(gameObject(), "Lab", "an unlock step has no stage object");
    } else if (stage->IsPlayerUpgrade) {
        stage->UpgradePlayer();
        OfferUpgrade(*stage);
    } else {
        Reveal(*stage);
    }
    NewUnlockEvent.Raise();
}

void Lab::Reveal(Unlockable& stage) {
    if (AudioManager* audio = AudioManager::Instance())
        audio->Play(FxType::LAB_UNLOCK, FxPlayMode::FRAME, 1, 1);
    // The camera raises AnimationEndedEvent when it is done, and Awake tied that to
    // TryRestartingDelivery; restarting here as well would take payment during the fly-over.
    if (UnlockCamera* camera = UnlockCamera::Instance()) {
        camera->Show(stage);
        return;
    }
    // Without the fly-over the place opens where it stands.
    stage.Show();
    TryRestartingDelivery();
}

void Lab::OfferUpgrade(const Unlockable& stage) {
    if (UpgradeOffered.HasListeners())
        UpgradeOffered.Raise(stage);
    else
        TryRestartingDelivery();
}

void Lab::TryRestartingDelivery() {
    if (_deliverable) _deliverable->TryStartingDelivery();
}

void Lab::OnWorldLoaded() {
    ShowModels(OpenSteps());
    if (_deliverable && OpenSteps() >= StepCount()) SwitchOff();
}

// Needs a Deliverable: both callers pass the _usable check first.
void Lab::ResetSite(int unlockIndex) {
    ResourceCost cost;
    cost.Resource = Resource;
    cost.Cost = PriceAt(unlockIndex);
    _deliverable->ResetCosts(cost);
}

void Lab::ShowModels(int openSteps) {
    // With 2 open steps, models 0 and 1 show and later ones are hidden. Empty references are
    // skipped.
    for (size_t i = 0; i < Models.size(); ++i)
        if (engine::GameObject* model = Models[i].Get()) model->SetActive(int(i) < openSteps);
}

// Uses _deliverable unchecked, so callers must know it exists. Nothing in this class clears
// IsDisabled again.
void Lab::SwitchOff() {
    _deliverable->IsDisabled = true;
    if (engine::GameObject* canvas = Canvas.Get()) canvas->SetActive(false);
}
