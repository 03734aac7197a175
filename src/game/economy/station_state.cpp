/*
 * Supplies the parts stations share: label output, figures read from upgrades, and a timed save.
 * Missing references are tolerated, with text and effects skipped and figures read as 0.
 */
#include "game/economy/station_state.h"

#include <cmath>

#include <fmt/format.h>

#include "engine/prefs/prefs.h"
#include "engine/render/particle_system.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/economy/resource_mgr.h"
#include "game/economy/upgrade_data.h"
#include "game/shared/resource.h"

void StationState::Label::ShowIcon(const Resource* resource) const {
    if (engine::Image* i = Icon.Get(); i && resource) i->Sprite = resource->Sprite;
}

void StationState::Label::ShowCount(int32_t count, int32_t max) const {
    if (engine::Text* t = CountText.Get()) t->SetText(fmt::format("{} / {}", count, max));
}

// Rounding up keeps fractions from costing capacity: a value of 10 at scale 1.25 gives 12.5, so
// 13.
int32_t StationState::MaxCount(float scale) const {
    const UpgradeData* data = MaxCountData.Get();
    return data ? static_cast<int32_t>(std::ceil(scale * data->Value())) : 0;
}

float StationState::IncrementInterval() const {
    const UpgradeData* data = IncrementData.Get();
    return data ? data->Value() : 0.0f;
}

void StationState::PlayUpgradeEffect() const {
    if (engine::ParticleSystem* ps = UpgradePS.Get()) ps->Play();
}

// The callback is taken by value and so lives in the routine's own frame, but whatever it captures
// must last as long as the routine.
engine::Routine StationState::RepeatedSave(std::function<void()> save) {
    for (;;) {
        co_await engine::WaitForSeconds{SAVE_INTERVAL};
        // The station's store and the player's counts move goods between them; they land together.
        engine::Prefs::Group group;
        save();
        if (ResourceMgr* mgr = ResourceMgr::Instance()) mgr->Save();
    }
}
