/*
 * Grows and shrinks the circle while the object is enabled: OnEnable clears old tweens and starts
 * an endless sequence, one second each way, and OnDisable stops it.
 */
#include "game/tutorial/tutorial_placing.h"

#include "engine/tween/tweens.h"

void TutorialPlacing::Describe(engine::Fields<TutorialPlacing>& f) {
    f.Field("Circle", &TutorialPlacing::Circle);
}

void TutorialPlacing::OnEnable() {
    Stop(true);
    engine::Transform* circle = Circle.Get();
    if (!circle || !engine::Tweens::Find()) return;
    seq = engine::Tweens::Sequence(&gameObject());
    seq.Append(engine::Tweens::Scale(*circle, BIG, PULSE_TIME).SetEase(engine::Ease::InSine))
        .Append(engine::Tweens::Scale(*circle, SMALL, PULSE_TIME).SetEase(engine::Ease::InSine))
        .SetLoops(-1);
}

void TutorialPlacing::OnDisable() {
    // Without completing, the circle keeps whatever size it had reached.
    Stop(false);
}

void TutorialPlacing::Stop(bool complete) {
    if (!engine::Tweens::Find()) return;
    seq.Kill(complete);
    if (engine::Transform* circle = Circle.Get()) engine::Tweens::Kill(*circle, complete);
}
