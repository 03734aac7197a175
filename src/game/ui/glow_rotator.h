#pragma once

#include <glm/vec3.hpp>

#include "engine/core/behaviour.h"
#include "engine/core/type_registry.h"

// Turns its object steadily about its own axes (the rays behind a reward).
class GlowRotator final : public engine::Behaviour {
public:
    glm::vec3 speed{0.0f};  // degrees per second

    static void Describe(engine::Fields<GlowRotator>& f) { f.Field("speed", &GlowRotator::speed); }

protected:
    void Update() override;
};
