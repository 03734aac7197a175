/*
 * Polls the touch controls every frame and, when a press lands on this pedestal, shrinks it and
 * raises Clicked with its index. A release brings back the scale stored in Awake, which also
 * builds the layer mask that the press test uses.
 */
#include "game/city/builder_preview_platform.h"

#include "engine/physics/collider.h"
#include "engine/physics/physics.h"
#include "engine/render/camera.h"
#include "engine/tween/tweens.h"
#include "game/core/game_layers.h"
#include "game/ui/controls.h"

void BuilderPreviewPlatform::Describe(engine::Fields<BuilderPreviewPlatform>& f) {
    f.Field("mainCamera", &BuilderPreviewPlatform::mainCamera);
    f.Field("builderTouchLayer", &BuilderPreviewPlatform::builderTouchLayer);
    f.Field("platformIndex", &BuilderPreviewPlatform::platformIndex, engine::Range{0, 2});
    f.Field("selectedFrame", &BuilderPreviewPlatform::selectedFrame);
    f.Event("Clicked", &BuilderPreviewPlatform::Clicked);
}

void BuilderPreviewPlatform::Awake() {
    defaultScale = transform().LocalScale();
    mask_ = 0;
    // Each name adds one bit, so layer 8 adds 256. Unknown names give a negative layer and are
    // skipped, as a shift by a negative amount is undefined.
    for (const std::string& name : builderTouchLayer)
        if (const int layer = GameLayers::Find(name); layer >= 0) mask_ |= 1u << layer;
}

void BuilderPreviewPlatform::Update() {
    const Controls* controls = Controls::Instance();
    if (!controls) return;
    if (controls->TouchDown && PressedOnMe()) {
        // Taken from the stored scale, not the current one, so quick repeated presses stay at 0.9
        // and do not shrink further to 0.81.
        ScaleTo(defaultScale * kPressedScale, kPressTime);
        Clicked.Raise(platformIndex);
        Touching = true;
    }
    // Touching stays set, so every later release repeats this harmless step.
    if (controls->TouchUp && Touching) ScaleTo(defaultScale, kReleaseTime);
}

bool BuilderPreviewPlatform::PressedOnMe() const {
    const engine::Camera* cam = mainCamera.Get();
    const Controls* controls = Controls::Instance();
    if (!cam || !controls || !engine::Physics::Find()) return false;
    glm::vec3 n, f;
    cam->ScreenPointToLine(controls->TouchPosition(), n, f);
    engine::RaycastHit hit;
    if (!engine::Physics::Raycast(engine::Ray(n, f - n), kRayLength, mask_, &hit) || !hit.collider)
        return false;
    // The collider must sit on this very object; one on a child, or on something else the ray hits
    // instead, does not count.
    return &hit.collider->gameObject() == &gameObject();
}

void BuilderPreviewPlatform::ScaleTo(const glm::vec3& to, float time) {
    if (!engine::Tweens::Find()) return transform().SetLocalScale(to);
    // A quick release comes while the press tween is still running, and the two would fight over
    // the scale.
    engine::Tweens::Kill(transform());
    engine::Tweens::Scale(transform(), to, time);
}
