/*
 * Builds one looping tween sequence in Start: five small turns about z, then a swell and a return
 * to the starting scale. The sequence is kept as a member so that OnDestroy can kill it.
 */
#include "game/ui/scale_shake_animation.h"

#include "engine/core/random.h"
#include "engine/tween/tweens.h"

void ScaleShakeAnimation::Start() {
    if (!targetTransform) targetTransform = &transform();
    engine::Transform& t = *targetTransform.Get();
    if (!engine::Tweens::Find()) return;
    const glm::vec3 base = t.LocalScale();
    // The timings are drawn once, so every loop of one object repeats them: 1.0 second of turns
    // plus 0.8 to 1.2 seconds of scaling.
    const float firstDelay = engine::Random::Range(1.0f, 2.0f);
    const float swell = engine::Random::Range(0.5f, 0.7f);
    const float settle = engine::Random::Range(0.3f, 0.5f);
    using engine::Tweens;
    _sequence = Tweens::Sequence(&gameObject());
    _sequence.Append(Tweens::LocalRotate(t, {0, 0, -4}, 0.2f))
        .Append(Tweens::LocalRotate(t, {0, 0, 4}, 0.3f))
        .Append(Tweens::LocalRotate(t, {0, 0, -2}, 0.2f))
        .Append(Tweens::LocalRotate(t, {0, 0, 2}, 0.2f))
        .Append(Tweens::LocalRotate(t, {0, 0, 0}, 0.1f))
        .Append(Tweens::Scale(t, base + glm::vec3(0.1f), swell))
        .Append(Tweens::Scale(t, base, settle))
        .SetDelay(firstDelay)
        .SetLoops(-1);
}

void ScaleShakeAnimation::OnDestroy() {
    _sequence.Kill();
}
