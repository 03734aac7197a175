#pragma once

#include <cstdint>

#include "engine/core/behaviour.h"
#include "engine/core/event.h"
#include "engine/core/ref.h"
#include "engine/core/type_registry.h"

class Resource;

// One row of the market: shown once the world's unlock index reaches LevelActivation, its button
// lit while the player holds enough of the good for one trade.
class MarketTradeView final : public engine::Behaviour {
public:
    int32_t LevelActivation = 0;
    ::Resource* Resource = nullptr;
    int32_t Cost = 10;
    engine::Ref<engine::GameObject> EnabledButton;
    engine::Ref<engine::GameObject> DisabledButton;

    static void Describe(engine::Fields<MarketTradeView>& f);

    void CheckActivation();
    void UpdateUI();

private:
    void Awake() override;
    void Start() override { CheckActivation(); }
    void OnDestroy() override;

    engine::Subscription _worldLoaded;
    engine::Subscription _newUnlock;
    engine::Subscription _countChanged;
};
