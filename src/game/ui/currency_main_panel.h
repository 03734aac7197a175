#pragma once

#include <algorithm>
#include <cstdint>

#include "engine/core/behaviour.h"
#include "engine/core/event.h"
#include "engine/core/ref.h"
#include "engine/core/type_registry.h"
#include "engine/ui/text.h"
#include "game/ui/ui_coins_animation.h"

// The main-currency counter of the heads-up display: the balance in plain digits, from the start,
// with a burst of coins flying into it whenever the wallet grows.
class CurrencyMainPanel final : public engine::Behaviour {
public:
    static constexpr float kBurstRadius = 260.0f;

    engine::Ref<engine::Text> text;
    engine::Ref<UICoinsAnimation> coinsAnimation;
    engine::Ref<engine::Transform> coinsTarget;

    // Icons for a gain: a few for small amounts, the whole pool from 100 coins on.
    static int BurstIcons(int64_t gain) { return gain <= 0 ? 0 : int(std::min<int64_t>(3 + gain / 12, 10)); }

    static void Describe(engine::Fields<CurrencyMainPanel>& f);

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    void OnCurrencyChanged();
    int64_t _shown = 0;
    engine::Subscription _subscription;
};
