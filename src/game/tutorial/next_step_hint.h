#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/event.h"
#include "engine/core/ref.h"
#include "engine/core/type_registry.h"

namespace engine {
class GameObject;
class Text;
}  // namespace engine
namespace TD {
class TurretCosts;
}
class Resource;
class Tutorial;

// A line on the heads-up display for a player who has stood still a while with nothing to do: what
// the next step of the world needs (coins for a tower, goods for the coins, the market for the
// goods). It says nothing while the tutorial speaks, and goes as soon as the player moves.
class NextStepHint final : public engine::Behaviour {
public:
    static constexpr int32_t TRADE_UNITS = 10;

    // What the player has and where he stands, for the hint to read.
    struct Needs {
        bool marketBuilt = false;
        bool battleView = false;
        bool wavePrepared = false;
        int32_t towers = 0;
        int32_t coins = 0;
        int32_t cheapestTower = 0;
        // The goods the market buys, in the order they pay best first, with what the player holds.
        std::vector<std::pair<std::string, int32_t>> goods;
    };

    engine::Ref<engine::GameObject> Panel;
    engine::Ref<engine::Text> Text;
    engine::Ref<engine::GameObject> Market;
    engine::Ref<::Tutorial> Tutorial;
    ::Resource* Coins = nullptr;
    // Best paying first: what the hint names when several can be sold.
    std::vector<::Resource*> Goods;
    std::vector<engine::Ref<TD::TurretCosts>> TowerCosts;
    float IdleSeconds = 6.0f;

    static void Describe(engine::Fields<NextStepHint>& f);

    // The hint for a situation; empty when there is nothing to say.
    static std::string For(const Needs& needs);
    Needs Read() const;

private:
    void Awake() override;
    void Update() override;
    void Show(const std::string& hint);

    float _idle = 0.0f;
    bool _battleView = false;
    engine::Subscription _toBattle, _toWorld;
};
