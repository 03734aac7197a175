#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/behaviour.h"
#include "engine/core/event.h"
#include "engine/core/ref.h"
#include "engine/core/type_registry.h"

namespace engine {
class Text;
}
class Resource;

// One row of the market: shown once the world's unlock index reaches LevelActivation, its button
// lit while the player holds enough of the good for one trade; PriceTexts show what a trade pays
// in the current world.
class MarketTradeView final : public engine::Behaviour {
public:
    int32_t LevelActivation = 0;
    ::Resource* Resource = nullptr;
    int32_t Cost = 10;
    engine::Ref<engine::GameObject> EnabledButton;
    engine::Ref<engine::GameObject> DisabledButton;
    std::vector<engine::Ref<engine::Text>> PriceTexts;

    static void Describe(engine::Fields<MarketTradeView>& f);

    void CheckActivation();
    void UpdateUI();

private:
    void Awake() override;
    // The scene's face may be the lit one: a row reads as available only with a trade's worth.
    void Start() override {
        CheckActivation();
        UpdateUI();
    }
    void OnDestroy() override;

    engine::Subscription _worldLoaded;
    engine::Subscription _newUnlock;
    engine::Subscription _countChanged;
    engine::Subscription _nextWorld;
};
