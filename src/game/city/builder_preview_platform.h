#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include <glm/vec3.hpp>

#include "engine/core/behaviour.h"
#include "engine/core/event.h"
#include "engine/core/game_object.h"
#include "engine/core/ref.h"
#include "engine/core/type_registry.h"

namespace engine {
class Camera;
}

// One of the three pedestals that show the choices of the build point being built: a tap on it
// raises Clicked with its index, and the controller picks that building.
class BuilderPreviewPlatform final : public engine::Behaviour {
public:
    static constexpr float kRayLength = 100.0f;
    static constexpr float kPressedScale = 0.9f;
    static constexpr float kPressTime = 0.2f;
    static constexpr float kReleaseTime = 0.1f;

    engine::Ref<engine::Camera> mainCamera;
    // Names of the layers taps are tested against.
    std::vector<std::string> builderTouchLayer;
    int32_t platformIndex = 0;
    engine::Ref<engine::GameObject> previewGameobject;
    bool Touching = false;
    glm::vec3 defaultScale{1.0f};
    engine::Ref<engine::GameObject> selectedFrame;
    engine::Event<int32_t> Clicked;

    static void Describe(engine::Fields<BuilderPreviewPlatform>& f);

protected:
    void Awake() override;
    void Update() override;

private:
    bool PressedOnMe() const;
    void ScaleTo(const glm::vec3& to, float time);
    uint32_t mask_ = 0;
};
