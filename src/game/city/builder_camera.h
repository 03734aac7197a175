#pragma once

#include <glm/vec3.hpp>

#include "engine/core/behaviour.h"
#include "engine/core/type_registry.h"

class BuildGround;

// The city builder's camera: it flies to a ground being built on and back to the overview.
class BuilderCamera final : public engine::Behaviour {
public:
    static constexpr float kFlightTime = 0.7f;

    glm::vec3 defaultPos{0.0f};
    // Where the camera sits relative to the ground it shows.
    glm::vec3 focusOnGroundOffset{0.0f};

    static void Describe(engine::Fields<BuilderCamera>& f);

    void FocusOnGround(const BuildGround& ground);
    void Unfocus(bool immediate);

protected:
    void Awake() override;

private:
    void FlyTo(const glm::vec3& to);
};
