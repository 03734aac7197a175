#include "game/ui/currency_main_panel.h"

#include <string>

#include "game/core/storage.h"

void CurrencyMainPanel::Describe(engine::Fields<CurrencyMainPanel>& f) {
    f.Field("text", &CurrencyMainPanel::text);
}

void CurrencyMainPanel::Awake() {
    subscription_ = Storage::OnCurrencyMainChanged.Subscribe([this] { OnCurrencyChanged(); });
}

void CurrencyMainPanel::OnDestroy() {
    subscription_.Reset();
}

void CurrencyMainPanel::OnCurrencyChanged() {
    if (engine::Text* t = text.Get()) t->SetText(std::to_string(Storage::CurrencyMain()));
}
