#pragma once

#include "engine/core/behaviour.h"
#include "engine/core/type_registry.h"

// A jelly wobble of the scale, shaped by the warp curves of the constants asset (a curve that ends
// at 0 returns to the start scale each loop).
class FloatingWarpAnimation final : public engine::Behaviour {
public:
    float timeX = 1.0f;
    float timeY = 1.0f;

    static void Describe(engine::Fields<FloatingWarpAnimation>& f) {
        f.Field("timeX", &FloatingWarpAnimation::timeX);
        f.Field("timeY", &FloatingWarpAnimation::timeY);
    }

protected:
    void Start() override;
};
