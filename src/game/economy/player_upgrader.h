#pragma once

#include "engine/core/event.h"
#include "engine/core/ref.h"
#include "engine/core/type_registry.h"

namespace engine {
class Animator;
class ParticleSystem;
}  // namespace engine

class UpgradeData;

// The strength and speed station: a bounce, sparks and a hammer stroke whenever either upgrade is
// bought. It applies nothing to the character; the stage unlocks do that.
class PlayerUpgrader final : public engine::Behaviour {
public:
    static constexpr float BOUNCE_SCALE = 1.25f;
    static constexpr float BOUNCE_TIME = 0.2f;

    engine::Ref<UpgradeData> StrengthData;
    engine::Ref<UpgradeData> SpeedData;
    engine::Ref<engine::ParticleSystem> UpgradePS;
    engine::Ref<engine::Animator> Animator;

    static void Describe(engine::Fields<PlayerUpgrader>& f);

    void OnUpgrade();

protected:
    void Awake() override;

private:
    engine::Subscription _strengthBought;
    engine::Subscription _speedBought;
};
