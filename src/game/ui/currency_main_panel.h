#pragma once

#include "engine/core/behaviour.h"
#include "engine/core/event.h"
#include "engine/core/ref.h"
#include "engine/core/type_registry.h"
#include "engine/ui/text.h"

// The main-currency counter of the heads-up display. It leaves the text alone until the wallet
// first changes, then shows the balance in plain digits.
class CurrencyMainPanel final : public engine::Behaviour {
public:
    engine::Ref<engine::Text> text;

    static void Describe(engine::Fields<CurrencyMainPanel>& f);

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    void OnCurrencyChanged();
    engine::Subscription subscription_;
};
