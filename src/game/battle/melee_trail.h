#pragma once

#include "engine/core/behaviour.h"
#include "engine/core/type_registry.h"

namespace TD {

// A fire trail of an upgraded melee tower: hurts every enemy it runs through (the enemy reads it).
class MeleeTrail final : public engine::Behaviour {
public:
    static constexpr float MOVE_TIME = 0.5f;

    static void Describe(engine::Fields<MeleeTrail>&) {}

private:
    void OnEnable() override;
};

}  // namespace TD
