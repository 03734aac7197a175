#pragma once

#include <cstdint>
#include <string>

#include "engine/core/event.h"
#include "engine/core/type_registry.h"
#include "engine/math/animation_curve.h"

class Resource;

// One purchasable upgrade with levels. The level is a count of purchases; two designer curves
// turn it into the price of the next purchase and into the value the upgraded thing uses. It is
// maxed once the price curve has reached its second key's value.
class UpgradeData final : public engine::Behaviour {
public:
    static constexpr const char* KEY_PREFIX = "UpgradeData+";

    int32_t ID = 0;
    engine::Event<> OnUpgradeBought;
    engine::Event<> OnLoad;
    engine::Event<> OnResetState;
    engine::Event<> OnLastUpgrade;
    Resource* ResourceCost = nullptr;
    engine::AnimationCurve CostIncreaseCurve;
    engine::AnimationCurve ValueIncreaseCurve;
    int32_t upgradeCount = 0;
    bool IsLastUpgrade = false;
    bool DisableReset = false;

    static void Describe(engine::Fields<UpgradeData>& f);

    static std::string KeyFor(int32_t id);
    std::string Key() const { return KeyFor(ID); }
    int32_t Cost() const;
    float Value() const;
    bool CanAfford() const;

    void TryBuy();
    void Save() const;
    void Load();
    void ResetState();
    void CheckLastUpgrade();

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    // Content that would let the upgrade be bought for nothing or read past its price curve.
    bool IsBroken() const;

    bool _broken = false;
    engine::Subscription _onSave;
    engine::Subscription _onLoad;
    engine::Subscription _onNextWorld;
};
