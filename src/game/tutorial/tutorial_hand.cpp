/*
 * Moves a hand across the screen from a button to a world spot in an endless loop. Initialize
 * restarts the loop, Point runs it across frames, and Target projects the spot into screen pixels
 * anew for each step, so the hand's path bends with the camera.
 */
#include "game/tutorial/tutorial_hand.h"

#include <glm/mat4x4.hpp>

#include "engine/core/time.h"
#include "engine/math/easing.h"
#include "engine/platform/screen.h"
#include "engine/render/camera.h"
#include "engine/tween/tweens.h"

void TutorialHand::Describe(engine::Fields<TutorialHand>& f) {
    f.Field("FirstWaypoint", &TutorialHand::FirstWaypoint);
    f.Field("SecondWaypoint", &TutorialHand::SecondWaypoint);
}

void TutorialHand::Initialize() {
    if (engine::Tweens::Find()) engine::Tweens::Kill(transform(), true);
    // The old loop has to end first, or two of them would write the same position in turn.
    StopRoutine(_pointing);
    if (gameObject().ActiveInHierarchy()) _pointing = StartRoutine(Point());
}

glm::vec3 TutorialHand::Target() const {
    const engine::Camera* cam = engine::Camera::Main();
    const engine::Transform* spot = SecondWaypoint.Get();
    if (!cam || !spot) return transform().Position();
    const glm::vec4 clip = cam->Projection() * cam->View() * glm::vec4(spot->Position(), 1.0f);
    // A spot level with or behind the camera has no usable projection: the divide below would
    // mirror it or divide by zero.
    if (clip.w <= 0.0f) return transform().Position();
    // Maps -1..1 to pixels: on a 1920 by 1080 screen, ndc (0, 0.5) gives (960, 810).
    const glm::vec2 ndc = glm::vec2(clip) / clip.w;
    return {(ndc.x + 1.0f) * 0.5f * float(engine::Screen::width()),
            (ndc.y + 1.0f) * 0.5f * float(engine::Screen::height()), 0.0f};
}

// Eased along by hand rather than by a tween, so the hand follows its spot while the battle camera
// is still turning in.
engine::Routine TutorialHand::Point() {
    for (;;) {
        co_await engine::WaitForSeconds{START_DELAY};
        const engine::Transform* button = FirstWaypoint.Get();
        const glm::vec3 from = button ? button->Position() : transform().Position();
        for (float t = 0.0f; t < MOVE_TIME; t += engine::Time::deltaTime()) {
            const float k = engine::Evaluate(engine::Ease::InSine, t / MOVE_TIME);
            transform().SetPosition(from + (Target() - from) * k);
            co_await engine::NextFrame{};
        }
        // The loop leaves before k reaches 1, so this step lands the hand exactly.
        transform().SetPosition(Target());
    }
}

void TutorialHand::OnDisable() {
    if (engine::Tweens::Find()) engine::Tweens::Kill(transform(), true);
}
