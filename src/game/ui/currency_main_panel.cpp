/*
 * Keeps a text in step with the main-currency balance and sends out coins when it grows. Awake
 * subscribes and writes the first number without a burst; later changes arrive through
 * OnCurrencyChanged. OnDestroy drops the subscription, whose callback holds a bare pointer to this
 * panel.
 */
#include "game/ui/currency_main_panel.h"

#include <string>

#include "game/core/storage.h"

void CurrencyMainPanel::Describe(engine::Fields<CurrencyMainPanel>& f) {
    f.Field("text", &CurrencyMainPanel::text);
    f.Field("coinsAnimation", &CurrencyMainPanel::coinsAnimation);
    f.Field("coinsTarget", &CurrencyMainPanel::coinsTarget);
}

void CurrencyMainPanel::Awake() {
    _subscription = Storage::CurrencyMain.OnChanged.Subscribe([this] { OnCurrencyChanged(); });
    _shown = Storage::CurrencyMain.Get();
    if (engine::Text* t = text.Get()) t->SetText(std::to_string(_shown));
}

void CurrencyMainPanel::OnDestroy() {
    _subscription.Reset();
}

void CurrencyMainPanel::OnCurrencyChanged() {
    const int64_t balance = Storage::CurrencyMain.Get();
    // From 100 to 130 the gain is 30, giving 3 + 30 / 12 = 5 icons; spending makes it negative, so
    // nothing flies.
    const int64_t gain = balance - _shown;
    _shown = balance;
    if (engine::Text* t = text.Get()) t->SetText(std::to_string(balance));
    UICoinsAnimation* burst = coinsAnimation.Get();
    engine::Transform* target = coinsTarget.Get();
    if (burst && target && gain > 0) burst->Animate(*target, BurstIcons(gain), kBurstRadius);
}
