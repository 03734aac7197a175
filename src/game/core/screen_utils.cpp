/*
 * Awake copies the main camera's size and aspect into shared statics, and the conversions compute
 * from those alone, so a later change to the camera goes unseen until another ScreenUtils wakes.
 * Positions are measured from the centre of the view.
 */
#include "game/core/screen_utils.h"

#include "engine/core/log.h"
#include "engine/core/runtime.h"

ScreenUtils::~ScreenUtils() {
    // The camera handle belongs to this runtime; forget it so no later one resolves it.
    if (!_captured.IsNull() && MainCamera.GetHandle() == _captured) MainCamera.Reset();
}

void ScreenUtils::Awake() {
    engine::Camera* camera = FindMainCamera();
    if (!camera) {
        engine::Log::Warning("ScreenUtils: the scene has no camera tagged MainCamera");
        return;
    }
    MainCamera = camera;
    // Lets the destructor clear MainCamera only while it still refers to the camera this instance
    // captured.
    _captured = camera->GetHandle();
    orthographicSize = camera->OrthographicSize;
    aspect = camera->Aspect();
    ASPECT_RATIO = ScreenWidth() / ScreenHeight();
}

// Camera::Main only sees cameras already enabled; at creation time the camera may not be yet.
engine::Camera* ScreenUtils::FindMainCamera() {
    if (engine::Camera* main = engine::Camera::Main()) return main;
    for (engine::Camera* c : engine::Runtime::Current().ActiveScene().FindObjectsOfType<engine::Camera>())
        if (c->Enabled() && c->gameObject().CompareTag("MainCamera")) return c;
    return nullptr;
}

float ScreenUtils::ScreenWidth() {
    return orthographicSize * 2.0f * aspect;
}
float ScreenUtils::ScreenHeight() {
    return orthographicSize * 2.0f;
}
// With a size of 5 and an aspect of 0.5 the width is 5: 0 gives -2.5, 50 gives 0 and 100 gives
// 2.5.
float ScreenUtils::PercentToX(float p) {
    return ScreenWidth() / 100.0f * p - ScreenWidth() / 2.0f;
}
float ScreenUtils::PercentToY(float p) {
    return ScreenHeight() / 100.0f * p - ScreenHeight() / 2.0f;
}
glm::vec2 ScreenUtils::PercentToXY(float x, float y) {
    return {PercentToX(x), PercentToY(y)};
}
// Takes a length, not a position, so no half-width is shifted; needs a captured, non-zero width.
float ScreenUtils::WidthToPercent(float w) {
    return w / ScreenWidth() * 100.0f;
}
float ScreenUtils::HeightToPercent(float h) {
    return h / ScreenHeight() * 100.0f;
}
