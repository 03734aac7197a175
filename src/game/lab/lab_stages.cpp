#include "game/lab/lab_stages.h"

#include <algorithm>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/prefs/prefs.h"
#include "game/core/core_events.h"
#include "game/core/storage.h"
#include "game/economy/deliverable.h"
#include "game/lab/unlockable.h"
#include "game/shared/content_warning.h"

void LabStages::Describe(engine::Fields<LabStages>& f) {
    f.Field("Unlockables", &LabStages::Unlockables);
    f.Field("LabSite", &LabStages::LabSite);
}

// After the first-launch erase (core/execution_order.h), so a fresh store opens nothing, and before
// the sites of the stages it closes wake.
void LabStages::SingletonAwake() {
    Provide();
    Load();
    RestoreStages();
    // The sites reset after this event; a reset never switches a site back on.
    _nextWorld = CoreEvents::OnNextWorldLoaded.Subscribe([this] { OfferLabSite(true); });
}

void LabStages::Start() {
    UpgradePlayerByOpenStages();
    OfferLabSite(false);
}

void LabStages::OnDestroy() {
    _nextWorld.Reset();
}

// A built lab stays (it shows every model); an unbuilt one would take wood and sell nothing. The
// first world opens its stages only through the lab, so only later worlds meet the unbuilt one.
void LabStages::OfferLabSite(bool resetting) {
    Deliverable* site = LabSite.Get();
    if (!site || _unlockIndex < StageCount() || Storage::LevelTotal.Get() == 0) return;
    const bool builtForGood = resetting ? site->DisableInflation : site->IsFinished();
    if (!builtForGood) site->gameObject().SetActive(false);
}

void LabStages::Load() {
    if (Unlockables.empty())
        ContentWarning(gameObject(), "LabStages", "Unlockables is empty; the lab has nothing to open");
    const int stored = engine::Prefs::GetInt(UNLOCK_INDEX_KEY, 0);
    _unlockIndex = std::clamp(stored, 0, StageCount());
    if (_unlockIndex != stored)
        engine::Log::Warning("LabStages: saved {} {} is outside 0..{}; using {}", UNLOCK_INDEX_KEY, stored,
                             StageCount(), _unlockIndex);
}

int LabStages::OpenNext() {
    _unlockIndex = std::min(_unlockIndex + 1, StageCount());
    engine::Prefs::SetInt(UNLOCK_INDEX_KEY, _unlockIndex);
    return _unlockIndex;
}

Unlockable* LabStages::StageAt(int index) const {
    if (index < 0 || index >= StageCount()) return nullptr;
    return Unlockables[size_t(index)].Get();
}

void LabStages::RestoreStages() {
    for (int i = 0; i < StageCount(); ++i) {
        Unlockable* stage = StageAt(i);
        if (!stage) continue;
        const bool open = i < _unlockIndex;
        stage->gameObject().SetActive(open);
        if (open) stage->OpenWay();
    }
}

// The player's values are not saved, so the open upgrade stages are applied again at every start.
void LabStages::UpgradePlayerByOpenStages() {
    for (int i = 0; i < _unlockIndex; ++i)
        if (Unlockable* stage = StageAt(i); stage && stage->IsPlayerUpgrade) stage->UpgradePlayer();
}
