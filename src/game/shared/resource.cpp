/*
 * Keeps Count, the shown number, apart from gains still in flight and stores their sum, so Land
 * can move units between the two without a save. Load must have run before Save writes anything.
 * Changes of Count are announced through OnCountChanged, except by Load.
 */
#include "game/shared/resource.h"

#include <algorithm>

#include "engine/prefs/prefs.h"
#include "game/core/storage.h"
#include "game/shared/content_warning.h"

void Resource::Describe(engine::Fields<Resource>& f) {
    f.Field("Name", &Resource::Name);
    f.Field("Sprite", &Resource::Sprite);
    f.Event("OnCountChanged", &Resource::OnCountChanged);
}

namespace {
// Counts stay inside the saved range whatever is added, so they never wrap.
int32_t Bounded(int64_t count) {
    return int32_t(std::clamp<int64_t>(count, 0, Storage::MAX_COUNT));
}
}  // namespace

void Resource::Add(int32_t amount) {
    // Widened to 64 bits before adding, so the sum cannot overflow before Bounded clamps it.
    Count = Bounded(int64_t(Count) + amount);
    OnCountChanged.Raise();
}

void Resource::Send(int32_t amount) {
    _inFlight = Bounded(int64_t(_inFlight) + std::max(amount, 0));
}

void Resource::Land(int32_t amount) {
    // With 3 in flight, an amount of 5 lands 3 and a negative one lands 0.
    const int32_t landed = std::clamp(amount, 0, _inFlight);
    _inFlight -= landed;
    Add(landed);
}

// A payment is stored at once; the payer batches it with what it bought.
void Resource::Subtract(int32_t amount) {
    // A payment above the count stops at 0 instead of going negative.
    Count = Bounded(int64_t(Count) - amount);
    Save();
    OnCountChanged.Raise();
}

void Resource::ResetState() {
    Count = 0;
    _inFlight = 0;
    Save();
    OnCountChanged.Raise();
}

void Resource::Save() const {
    if (_loaded) {
        engine::Prefs::SetInt(Key(), Bounded(int64_t(Count) + _inFlight));
        return;
    }
    if (!_warnedUnloaded)
        ContentWarning(
            "Resource", Name,
            "not in ResourceMgr's AllResources, so its stored count is never loaded; it is not saved");
    _warnedUnloaded = true;
}

void Resource::Load() {
    Count = engine::Prefs::GetIntIn(Key(), 0, 0, Storage::MAX_COUNT);
    _inFlight = 0;
    _loaded = true;
}
