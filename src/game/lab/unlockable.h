#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/ref.h"
#include "engine/core/transform.h"
#include "engine/core/type_registry.h"

namespace engine {
class Collider;
}

// One stage of a world that the lab opens: a place that grows into view, or an upgrade of the
// player. Level shows the opened ones at every start.
class Unlockable final : public engine::Behaviour {
public:
    static constexpr float SHOW_TIME = 0.35f;

    engine::Ref<engine::Transform> AnimatedTransform;
    std::vector<engine::Ref<engine::Collider>> CollidersToDisable;
    // Scenery that shows the way closed (a hedge plug, a shut gate); hidden with the blockers.
    std::vector<engine::Ref<engine::GameObject>> ObjectsToHide;
    bool IsPlayerUpgrade = false;
    float SpeedIncrease = 0;
    float AttackSpeedIncrease = 0;
    int32_t DamageIncrease = 0;
    int32_t WoodGatherIncrease = 0;
    std::string DescriptionText;
    // The upgrade's picture in the new-weapon dialog: a sprite name; empty keeps the dialog's own.
    std::string Icon;

    static void Describe(engine::Fields<Unlockable>& f);

    void Prepare();
    void Show();
    // Switches the blockers off and hides what showed the way closed.
    void OpenWay();
    void UpgradePlayer();
};
