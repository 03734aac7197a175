#pragma once

#include <glm/vec3.hpp>

#include "engine/core/ref.h"
#include "engine/core/routine.h"
#include "engine/core/transform.h"
#include "engine/math/animation_curve.h"

// Flies an object along a quadratic Bezier arc.
class TransformCurve {
public:
    // From the object's world position at the first step, bending toward cPoint, to targetPos over
    // duration seconds of game time; curve maps normalised time to progress along the arc and may
    // leave 0..1 to overshoot. The frame after the last curve step puts the object exactly on
    // targetPos. Start it on a component that lives as long as the flight.
    static engine::Routine Curve(engine::Ref<engine::Transform> transform, glm::vec3 cPoint,
                                 glm::vec3 targetPos, float duration, engine::AnimationCurve curve);
};
