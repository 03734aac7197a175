/*
 * Keeps the panel of one upgrade in step with the data behind it. Awake subscribes to the paying
 * resource's count and to the upgrade's own events, and each of them leads back to UpdateUI, which
 * redraws both button faces from the current state instead of tracking what changed. A tap only
 * passes the purchase on to the data; the new texts come back through those events. Without an
 * upgrade to show, Awake stops before it subscribes to anything.
 */
#include "game/economy/upgrade_data_view.h"

#include <fmt/format.h>

#include "engine/core/game_object.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/economy/upgrade_data.h"
#include "game/shared/content_warning.h"
#include "game/shared/resource.h"

namespace {
void SetText(const engine::Ref<engine::Text>& label, const std::string& value) {
    if (engine::Text* t = label.Get()) t->SetText(value);
}
void SetActive(const engine::Ref<engine::GameObject>& object, bool active) {
    if (engine::GameObject* g = object.Get()) g->SetActive(active);
}
}  // namespace

void UpgradeDataView::Describe(engine::Fields<UpgradeDataView>& f) {
    f.Field("CostText", &UpgradeDataView::CostText);
    f.Field("ValueText", &UpgradeDataView::ValueText);
    f.Field("DisabledCostText", &UpgradeDataView::DisabledCostText);
    f.Field("DisabledValueText", &UpgradeDataView::DisabledValueText);
    f.Field("EnabledButton", &UpgradeDataView::EnabledButton);
    f.Field("DisabledButton", &UpgradeDataView::DisabledButton);
    f.Field("ResourceIcon", &UpgradeDataView::ResourceIcon);
    f.Field("UpgradeData", &UpgradeDataView::UpgradeData);
    f.Field("Unit", &UpgradeDataView::Unit);
    f.Op("OnBuyButtonClicked", &UpgradeDataView::OnBuyButtonClicked);
}

void UpgradeDataView::Awake() {
    ::UpgradeData* data = UpgradeData.Get();
    if (!data) {
        ContentWarning(gameObject(), "UpgradeDataView", "no UpgradeData to show");
        return;
    }
    // An upgrade without a paying resource still gets the subscriptions below; only the icon and
    // the refresh on a changed count are left out.
    if (Resource* paying = data->ResourceCost) {
        if (engine::Image* icon = ResourceIcon.Get()) icon->Sprite = paying->Sprite;
        _countChanged = paying->OnCountChanged.Subscribe([this] { UpdateUI(); });
    }
    _bought = data->OnUpgradeBought.Subscribe([this] { UpdateUI(); });
    _loaded = data->OnLoad.Subscribe([this] { UpdateUI(); });
    _reset = data->OnResetState.Subscribe([this] { UpdateUI(); });
    _last = data->OnLastUpgrade.Subscribe([this] { OnLastUpgrade(); });
    UpdateUI();
}

void UpgradeDataView::OnDestroy() {
    // The handlers capture this, so they must not outlive the view.
    _countChanged.Reset();
    _bought.Reset();
    _loaded.Reset();
    _reset.Reset();
    _last.Reset();
}

void UpgradeDataView::UpdateUI() {
    const ::UpgradeData* data = UpgradeData.Get();
    if (!data) return;
    const bool buyable = data->CanAfford() && !data->IsLastUpgrade;
    SetActive(EnabledButton, buyable);
    SetActive(DisabledButton, !buyable);
    const std::string cost = data->IsLastUpgrade ? MAX_TEXT : fmt::format("{}", data->Cost());
    const std::string value = FormatValue(data->Value());
    // Both faces get the same texts, so whichever one is active reads right.
    SetText(CostText, cost);
    SetText(DisabledCostText, cost);
    SetText(ValueText, value);
    SetText(DisabledValueText, value);
}

std::string UpgradeDataView::FormatValue(float value) const {
    std::string text = fmt::format("{:.2f}", value);
    while (text.back() == '0') text.pop_back();
    if (text.back() == '.') text.pop_back();
    // A tiny negative such as -0.001 prints as -0.00 and would be left as -0.
    if (text == "-0") text = "0";
    return Unit.empty() ? text : text + " " + Unit;
}

void UpgradeDataView::OnLastUpgrade() {
    SetText(CostText, MAX_TEXT);
    UpdateUI();
}

void UpgradeDataView::OnBuyButtonClicked() {
    if (::UpgradeData* data = UpgradeData.Get()) data->TryBuy();
}
