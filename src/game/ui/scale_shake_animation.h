#pragma once

#include "engine/core/behaviour.h"
#include "engine/core/ref.h"
#include "engine/core/type_registry.h"
#include "engine/tween/sequence.h"

// An attention wiggle with a little swell, repeated forever after a first random pause.
class ScaleShakeAnimation final : public engine::Behaviour {
public:
    engine::Ref<engine::Transform> targetTransform;  // its own transform when unset

    static void Describe(engine::Fields<ScaleShakeAnimation>& f) {
        f.Field("targetTransform", &ScaleShakeAnimation::targetTransform);
    }

protected:
    void Start() override;
    void OnDestroy() override;

private:
    engine::Sequence _sequence;
};
