#pragma once

#include <glm/vec2.hpp>
#include "engine/core/behaviour.h"
#include "engine/core/ref.h"
#include "engine/render/camera.h"

// Captures the main camera's view at creation so layout helpers and touch picking can convert
// between screen percentages and world units. Until one is created the values are 0.
class ScreenUtils final : public engine::Behaviour {
public:
    static inline engine::Ref<engine::Camera> MainCamera;
    static inline float orthographicSize = 0;  // half the visible height in world units
    static inline float aspect = 0;            // width / height of the camera view
    static inline float ASPECT_RATIO = 0;      // visible width / visible height

    ~ScreenUtils() override;

    // The visible area in world units, and screen percentages in it (TransformUtils offers the same).
    static float ScreenWidth();
    static float ScreenHeight();
    static float PercentToX(float p);
    static float PercentToY(float p);
    static glm::vec2 PercentToXY(float x, float y);
    static float WidthToPercent(float w);
    static float HeightToPercent(float h);

private:
    void Awake() override;
    static engine::Camera* FindMainCamera();

    engine::Handle _captured;
};
