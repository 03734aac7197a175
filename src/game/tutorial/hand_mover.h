#pragma once

#include "engine/core/type_registry.h"

// Bobs a pointing hand up and back, forever.
class HandMover final : public engine::Behaviour {
public:
    static constexpr float RISE = 50.0f;
    static constexpr float RISE_TIME = 1.0f;

    static void Describe(engine::Fields<HandMover>&) {}

private:
    void Start() override;
};
