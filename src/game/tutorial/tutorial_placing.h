#pragma once

#include "engine/core/ref.h"
#include "engine/core/transform.h"
#include "engine/core/type_registry.h"
#include "engine/tween/sequence.h"

// The pulsing circle on the one spot a tower may go while the tutorial covers the rest.
class TutorialPlacing final : public engine::Behaviour {
public:
    static constexpr float BIG = 0.12f;
    static constexpr float SMALL = 0.06f;
    static constexpr float PULSE_TIME = 1.0f;

    engine::Ref<engine::Transform> Circle;
    engine::Sequence seq;

    static void Describe(engine::Fields<TutorialPlacing>& f);

private:
    void OnEnable() override;
    void OnDisable() override;
    void Stop(bool complete);
};
