#pragma once

#include <glm/vec3.hpp>

#include "engine/core/ref.h"
#include "engine/core/transform.h"
#include "engine/core/type_registry.h"
#include "engine/math/easing.h"
#include "engine/tween/sequence.h"

namespace engine {
class Image;
class RectTransform;
}  // namespace engine

// A pointing hand that taps a button over and over: it moves in from below, presses (tilts and
// shrinks a little), moves back, and a glow ring grows and fades under its fingertip.
class LevelTutorialHand final : public engine::Behaviour {
public:
    static constexpr float REST_Y = -80.0f;
    static constexpr float PRESS_TILT = 40.0f;
    static constexpr float PRESS_SCALE = 0.95f;
    static constexpr float GLOW_SCALE = 1.1f;
    static constexpr float GLOW_GROW_AT = 0.6f;
    static constexpr float GLOW_RESET_AT = 0.7f;
    static constexpr float GLOW_FADE_AT = 0.9f;
    static constexpr float GLOW_FADE_TIME = 0.6f;

    engine::Ref<engine::RectTransform> rt;
    engine::Ref<engine::Image> circleGlow;
    engine::Ease moveInEase = engine::Ease::OutQuad;
    engine::Ease moveOutEase = engine::Ease::InQuad;
    engine::Ease rotationInEase = engine::Ease::OutQuad;
    engine::Ease rotationOutEase = engine::Ease::InQuad;
    float moveTime = 0.5f;
    float rotationTime = 0.2f;
    float rotationStartTime = 0.4f;
    engine::Sequence handSequence;
    // Kept for content that sets them; the hand plays the same wherever it stands.
    bool OverUI = false;
    engine::Ref<engine::Transform> StartPos;

    static void Describe(engine::Fields<LevelTutorialHand>& f);

private:
    void Awake() override;
    void OnDestroy() override;
    void ResetGlow() const;
    void Build();
};
