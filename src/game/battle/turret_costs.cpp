/*
 * Prices one tower kind by evaluating a cost curve at the number already bought, and keeps that
 * number in the preferences under a key built from the ID. A purchase charges the resource, raises
 * the number, saves it and redraws the button; loading the next world sets the number back to
 * zero. UpdateUI also runs on each change of the resource count, so the button follows what the
 * player can afford.
 */
#include "game/battle/turret_costs.h"

#include <cmath>

#include "engine/core/game_object.h"
#include "engine/prefs/prefs.h"
#include "engine/ui/text.h"
#include "game/core/core_events.h"
#include "game/core/storage.h"
#include "game/shared/resource.h"

namespace TD {

void TurretCosts::Describe(engine::Fields<TurretCosts>& f) {
    f.Field("ID", &TurretCosts::ID);
    f.Field("Resource", &TurretCosts::Resource);
    f.Field("Cost", &TurretCosts::Cost);
    f.Field("FirstWorldCost", &TurretCosts::FirstWorldCost);
    f.Field("EnabledButton", &TurretCosts::EnabledButton);
    f.Field("DisabledButton", &TurretCosts::DisabledButton);
    f.Field("EnabledText", &TurretCosts::EnabledText);
    f.Field("DisabledText", &TurretCosts::DisabledText);
    f.Op("UpdateUI", &TurretCosts::UpdateUI);
}

void TurretCosts::Awake() {
    // Without a Resource there is nothing to listen to, and CanPurchase stays false, so the
    // disabled face shows.
    if (Resource) _countChanged = Resource->OnCountChanged.Subscribe([this] { UpdateUI(); });
    _nextWorld = CoreEvents::OnNextWorldLoaded.Subscribe([this] { ResetState(); });
    Load();
}

std::string TurretCosts::PriceLabel(int32_t price) {
    return std::to_string(price);
}

const engine::AnimationCurve& TurretCosts::Prices() const {
    const bool firstWorld = Storage::LevelTotal.Get() <= 0;
    return firstWorld && !FirstWorldCost.Keys().empty() ? FirstWorldCost : Cost;
}

int32_t TurretCosts::Price() const {
    // Rounded up, so a curve value of 10.2 costs 11. The first tower is priced at curve time 0,
    // the second at 1.
    return int32_t(std::ceil(Prices().Evaluate(float(TurretsCount))));
}

bool TurretCosts::CanPurchase() const {
    return Resource && Resource->Count >= Price();
}

void TurretCosts::TurretBought() {
    // Checked again here: the count may have dropped since the button was last drawn.
    if (!CanPurchase()) return;
    // Charged before the count goes up, because Price reads the count: the other way round the
    // buyer would pay the next tower's price.
    Resource->Subtract(Price());
    ++TurretsCount;
    Save();
    UpdateUI();
}

void TurretCosts::Save() const {
    engine::Prefs::SetInt(KEY_PREFIX + std::to_string(ID), TurretsCount);
}

void TurretCosts::Load() {
    TurretsCount = engine::Prefs::GetIntIn(KEY_PREFIX + std::to_string(ID), 0, 0, Storage::MAX_COUNT);
    UpdateUI();
}

void TurretCosts::ResetState() {
    TurretsCount = 0;
    Save();
    UpdateUI();
}

void TurretCosts::UpdateUI() {
    const bool affordable = CanPurchase();
    if (engine::GameObject* g = EnabledButton.Get()) g->SetActive(affordable);
    if (engine::GameObject* g = DisabledButton.Get()) g->SetActive(!affordable);
    // Only the face being shown gets its label; the hidden one is written when affordability
    // flips.
    engine::Text* label = affordable ? EnabledText.Get() : DisabledText.Get();
    if (label) label->SetText(PriceLabel(Price()));
}

}  // namespace TD
