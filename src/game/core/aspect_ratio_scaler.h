#pragma once

#include "engine/core/behaviour.h"
#include "engine/core/type_registry.h"
#include "game/core/display_math.h"

// Scales its object by a factor chosen for the screen's shape (set per object in the scene).
class AspectRatioScaler final : public engine::Behaviour {
public:
    float RATIO_9_16 = 1;
    float RATIO_5_8 = 1;
    float RATIO_3_5 = 1;
    float RATIO_3_4 = 1;
    float RATIO_2_3 = 1;
    float RATIO_2_2 = 1;
    float RATIO_19x5_9 = 1;  // also serves 20:9
    float RATIO_IPADPRO11 = 1;

    static void Describe(engine::Fields<AspectRatioScaler>& f);

    float FactorFor(AspectRatio shape) const;

private:
    void Start() override;
};
