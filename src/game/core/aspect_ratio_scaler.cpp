/*
 * Picks one of the object's factors by the screen's shape and applies it at start as a uniform
 * scale.
 */
#include "game/core/aspect_ratio_scaler.h"

#include <glm/vec3.hpp>

#include "engine/core/field_codecs.h"
#include "engine/core/transform.h"
#include "game/core/platform_utils.h"

void AspectRatioScaler::Describe(engine::Fields<AspectRatioScaler>& f) {
    f.Field("RATIO_9_16", &AspectRatioScaler::RATIO_9_16);
    f.Field("RATIO_5_8", &AspectRatioScaler::RATIO_5_8);
    f.Field("RATIO_3_5", &AspectRatioScaler::RATIO_3_5);
    f.Field("RATIO_3_4", &AspectRatioScaler::RATIO_3_4);
    f.Field("RATIO_2_3", &AspectRatioScaler::RATIO_2_3);
    f.Field("RATIO_2_2", &AspectRatioScaler::RATIO_2_2);
    f.Field("RATIO_19x5_9", &AspectRatioScaler::RATIO_19x5_9);
    f.Field("RATIO_IPADPRO11", &AspectRatioScaler::RATIO_IPADPRO11);
}

float AspectRatioScaler::FactorFor(AspectRatio shape) const {
    switch (shape) {
        case AspectRatio::RATIO_9_16:
            return RATIO_9_16;
        case AspectRatio::RATIO_3_5:
            return RATIO_3_5;
        case AspectRatio::RATIO_3_4:
            return RATIO_3_4;
        case AspectRatio::RATIO_2_3:
            return RATIO_2_3;
        case AspectRatio::RATIO_5_8:
            return RATIO_5_8;
        case AspectRatio::RATIO_2_2:
            return RATIO_2_2;
        // A 20:9 screen has no field of its own: ClassifyAspectRatio(2.22) gives RATIO_20_9, which
        // shares the 19.5:9 factor.
        case AspectRatio::RATIO_19x5_9:
        case AspectRatio::RATIO_20_9:
            return RATIO_19x5_9;
        case AspectRatio::RATIO_IPADPRO11:
            return RATIO_IPADPRO11;
    }
    // Reached only by a value outside the enumerators, since the cases cover all nine.
    return 1;
}

void AspectRatioScaler::Start() {
    const float f = FactorFor(PlatformUtils::GetAspectRatio());
    // Replaces the object's local scale instead of multiplying it, so a factor of 1 gives scale
    // one, not the scale it had before.
    transform().SetLocalScale(glm::vec3(f));
}
