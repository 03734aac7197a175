/*
 * Flies a transform along a curved path as a coroutine that does one step per frame. Each step
 * adds the frame's delta time, writes a point on the arc and waits; the pointer is fetched again
 * from its Ref after the wait, so the flight ends quietly once the object is gone.
 */
#include "game/shared/transform_curve.h"

#include <algorithm>

#include "engine/core/time.h"

namespace {

// The three weights sum to 1 for any b: at b = 0.5 they are 0.25, 0.5 and 0.25, so the arc leans
// toward control without passing through it.
glm::vec3 Bezier(const glm::vec3& from, const glm::vec3& control, const glm::vec3& to, float b) {
    const float rest = 1.0f - b;
    return rest * rest * from + 2.0f * rest * b * control + b * b * to;
}

}  // namespace

engine::Routine TransformCurve::Curve(engine::Ref<engine::Transform> transform, glm::vec3 cPoint,
                                      glm::vec3 targetPos, float duration, engine::AnimationCurve curve) {
    engine::Transform* moving = transform.Get();
    if (!moving) co_return;
    const glm::vec3 startPos = moving->Position();
    float elapsed = 0.0f;
    while (elapsed < duration) {
        // Clamped so that the last ratio is exactly 1. A duration of zero or less skips the loop
        // and goes straight to targetPos.
        elapsed = std::min(elapsed + engine::Time::deltaTime(), duration);
        moving->SetPosition(Bezier(startPos, cPoint, targetPos, curve.Evaluate(elapsed / duration)));
        co_await engine::NextFrame{};
        // The object may have been destroyed while we waited.
        moving = transform.Get();
        if (!moving) co_return;
    }
    moving->SetPosition(targetPos);
}
