#pragma once

#include "engine/core/behaviour.h"
#include "engine/core/type_registry.h"

// A glint that sweeps across a button from its start x to the mirrored x, over and over.
class MaskButtonGlow final : public engine::Behaviour {
public:
    static constexpr float kSweepTime = 1.5f;

    float leftX = 0.0f;
    float rightX = 0.0f;

    static void Describe(engine::Fields<MaskButtonGlow>& f);

protected:
    void Start() override;
};
