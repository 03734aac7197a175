#pragma once

#include "engine/core/ref.h"
#include "engine/core/type_registry.h"

namespace engine {
class GameObject;
class ParticleSystem;
}  // namespace engine

namespace TD {

// The battle pad: a button on the ground that starts the prepared wave when the player steps on
// it. It sinks once pressed and rises, armed again, for the next prepared wave; a player who stands
// on it as it arms starts that wave too, a moment later.
class BattleButton final : public engine::Behaviour {
public:
    static constexpr float HIDDEN_HEIGHT = -2.0f;
    static constexpr float PRESSED_TOP = -0.375f;
    static constexpr float RAISED_TOP = -0.1f;
    static constexpr float PRESS_TIME = 0.2f;
    static constexpr float SINK_DELAY = 1.5f;
    static constexpr float SINK_TIME = 1.0f;
    static constexpr float START_DELAY = 1.0f;  // unscaled
    static constexpr float RISE_DELAY = 2.0f;
    static constexpr float RISE_TIME = 1.0f;
    // The beat between arming and starting for a player who stands on the pad as it arms.
    static constexpr float ARM_CUE = 0.5f;

    bool isEnabled = false;
    engine::Ref<engine::GameObject> MovingPart;
    engine::Ref<engine::ParticleSystem> PS;

    static void Describe(engine::Fields<BattleButton>& f);

    void OnBattleRestart();

    void OnTriggerEnter(engine::Collider& other) override;

private:
    void OnEnable() override;
    void Press();
    void Arm();
    // The woodcutter's feet are within the pad's trigger, widened by his girth.
    bool PlayerOnPad() const;

    bool _placed = false;
};

}  // namespace TD
