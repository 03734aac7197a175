#pragma once

#include "engine/core/behaviour.h"
#include "engine/core/type_registry.h"

// Pops its object up from nothing each time it is switched on.
class Buildable final : public engine::Behaviour {
public:
    static constexpr float kPopTime = 0.35f;

    static void Describe(engine::Fields<Buildable>&) {}

protected:
    void OnEnable() override;
    void OnDestroy() override;
};
