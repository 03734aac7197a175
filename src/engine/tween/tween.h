#pragma once

#include "engine/math/animation_curve.h"
#include "engine/math/easing.h"
#include "engine/tween/timeline_handle.h"

namespace engine {

// Handle of one tween made by the Tweens builders. Copy it freely; it goes inert when the tween
// ends.
class Tween : public TimelineSettings<Tween> {
public:
    Tween() = default;

    // overshoot only shapes the Back eases.
    Tween& SetEase(Ease ease, float overshoot = 1.70158f);
    // Progress is the curve's value at the normalised time of the loop (curve time 0 ... 1).
    Tween& SetEase(const AnimationCurve& curve);
    // The end value becomes an offset from the value the tween starts from.
    Tween& SetRelative(bool relative = true);

private:
    friend class Tweens;
    friend class Sequence;
    explicit Tween(TimelineKey key) : TimelineSettings(key) {}
};

}  // namespace engine
