#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "engine/core/behaviour.h"
#include "engine/core/event.h"
#include "engine/core/ref.h"
#include "engine/core/type_registry.h"
#include "game/economy/economy_events.h"

namespace engine {
class ParticleSystem;
}
class Resource;

// The market stall: sells goods for coins, ten at a time, at the base rates below grown by the
// world's market-pay curve. Its buttons call the four sell operations.
class MarketUI final : public engine::Behaviour {
public:
    static constexpr int32_t TRADE_UNITS = 10;
    static constexpr int32_t WOOD_COINS = 2;
    static constexpr int32_t MINERAL_COINS = 6;
    static constexpr int32_t IRON_COINS = 15;
    static constexpr int32_t CRYSTAL_COINS = 40;
    static constexpr float SELL_VOLUME = 0.2f;

    // Raised after each sale of wood (economy_events.h).
    static inline engine::Event<>& WoodSoldEvent = EconomyEvents::WoodSoldEvent;

    engine::Ref<engine::ParticleSystem> TradePS;

    static void Describe(engine::Fields<MarketUI>& f);

    // The coins ten of a good bring in a world; 0 for a good the market does not buy.
    static int32_t PayFor(std::string_view good, int32_t levelTotal);

    void OnSellWoodClicked() { Sell("Wood"); }
    void OnSellMineralClicked() { Sell("Mineral"); }
    void OnSellIronClicked() { Sell("Iron"); }
    void OnSellCrystalClicked() { Sell("Crystal"); }

private:
    void Awake() override;
    Resource* Find(std::string_view name) const;
    void Sell(std::string_view good);

    std::vector<Resource*> _resources;
};
