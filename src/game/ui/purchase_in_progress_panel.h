#pragma once

#include "engine/core/behaviour.h"
#include "engine/core/type_registry.h"

// The "please wait" panel over a store purchase.
class PurchaseInProgressPanel final : public engine::Behaviour {
public:
    static void Describe(engine::Fields<PurchaseInProgressPanel>& f) {
        f.Op("Show", &PurchaseInProgressPanel::Show);
        f.Op("Hide", &PurchaseInProgressPanel::Hide);
    }

    void Show();
    void Hide();
};
