#pragma once

#include <cstdint>
#include <string>

#include "engine/core/event.h"
#include "engine/core/ref.h"
#include "engine/core/type_registry.h"
#include "engine/math/animation_curve.h"

namespace engine {
class GameObject;
class Text;
}  // namespace engine

class Resource;

namespace TD {

// The price of one tower kind, which climbs with every tower of that kind bought in this world,
// and the enabled or disabled look of its shop button.
class TurretCosts final : public engine::Behaviour {
public:
    static constexpr const char* KEY_PREFIX = "TurretCosts";

    int32_t ID = 0;
    ::Resource* Resource = nullptr;
    engine::AnimationCurve Cost;
    // The first world's prices, which its tutorial's coins pay; without keys the first world uses Cost.
    engine::AnimationCurve FirstWorldCost;
    int32_t TurretsCount = 0;
    engine::Ref<engine::GameObject> EnabledButton;
    engine::Ref<engine::GameObject> DisabledButton;
    engine::Ref<engine::Text> EnabledText;
    engine::Ref<engine::Text> DisabledText;

    static void Describe(engine::Fields<TurretCosts>& f);

    // The price alone: the button shows the coin beside it.
    static std::string PriceLabel(int32_t price);
    int32_t Price() const;
    // The curve of the current world.
    const engine::AnimationCurve& Prices() const;
    bool CanPurchase() const;
    void TurretBought();
    void Save() const;
    void Load();
    void ResetState();
    void UpdateUI();

private:
    void Awake() override;

    engine::Subscription _countChanged, _nextWorld;
};

}  // namespace TD
