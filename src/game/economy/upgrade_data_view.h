#pragma once

#include <string>

#include "engine/core/event.h"
#include "engine/core/ref.h"
#include "engine/core/type_registry.h"

namespace engine {
class GameObject;
class Image;
class Text;
}  // namespace engine

class UpgradeData;

// The panel of one upgrade: its price and value on whichever button face applies, the enabled
// face while the player can buy, the disabled one otherwise, and "Max" once maxed. Values read as
// a player counts them: whole numbers without decimals, others with at most two, then the Unit.
class UpgradeDataView final : public engine::Behaviour {
public:
    static constexpr const char* MAX_TEXT = "Max";

    engine::Ref<engine::Text> CostText;
    engine::Ref<engine::Text> ValueText;
    engine::Ref<engine::Text> DisabledCostText;
    engine::Ref<engine::Text> DisabledValueText;
    engine::Ref<engine::GameObject> EnabledButton;
    engine::Ref<engine::GameObject> DisabledButton;
    engine::Ref<engine::Image> ResourceIcon;
    engine::Ref<::UpgradeData> UpgradeData;
    std::string Unit;  // after the value, as "2.5 s"; none when empty

    static void Describe(engine::Fields<UpgradeDataView>& f);

    void OnBuyButtonClicked();
    void UpdateUI();
    void OnLastUpgrade();
    std::string FormatValue(float value) const;

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    engine::Subscription _countChanged;
    engine::Subscription _bought;
    engine::Subscription _loaded;
    engine::Subscription _reset;
    engine::Subscription _last;
};
