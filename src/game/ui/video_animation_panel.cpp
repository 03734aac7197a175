/*
 * Plays the entrance whenever Animate is called. The circle turns once and springs up in 0.7 s,
 * the background fades to an alpha of 0.8 between 0.2 s and 0.9 s, and the button pops at 0.8 s,
 * after the circle has settled. An empty reference just leaves its part out.
 */
#include "game/ui/video_animation_panel.h"

#include "engine/platform/input.h"
#include "engine/tween/tweens.h"

void VideoAnimationPanel::Describe(engine::Fields<VideoAnimationPanel>& f) {
    f.Field("circle", &VideoAnimationPanel::circle);
    f.Field("button", &VideoAnimationPanel::button);
    f.Field("bg", &VideoAnimationPanel::bg);
    f.Op("Animate", &VideoAnimationPanel::Animate);
}

void VideoAnimationPanel::Animate() {
    using engine::Tweens;
    engine::Transform* c = circle.Get();
    engine::Transform* b = button.Get();
    if (c) c->SetLocalScale(glm::vec3(0.0f));
    // The button's tween waits 0.8 s, so without this the button would stand there at its old size
    // until then.
    if (b) b->SetLocalScale(glm::vec3(0.0f));
    if (!Tweens::Find()) return;
    if (c) {
        // Relative, so it adds one whole turn to the present angle and ends in the same pose.
        Tweens::LocalRotate(*c, {0.0f, 0.0f, -360.0f}, 0.7f).SetRelative();
        Tweens::Scale(*c, 1.0f, 0.7f).SetEase(engine::Ease::OutElastic);
    }
    if (b) Tweens::Scale(*b, 1.0f, 0.2f).SetEase(engine::Ease::OutBack).SetDelay(0.8f);
    if (engine::Image* image = bg.Get()) {
        engine::Ref<engine::Image> ref(image);
        Tweens::Fade([ref] { return ref ? ref->Color : glm::vec4(0.0f); },
                     [ref](glm::vec4 v) {
                         if (ref) ref->Color = v;
                     },
                     0.8f, 0.7f, image)
            .SetDelay(0.2f);
    }
}

void VideoAnimationPanel::Update() {
    if (engine::Input::GetKeyDown(engine::Key::W)) Animate();
}
