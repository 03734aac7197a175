#pragma once

#include "engine/core/behaviour.h"
#include "engine/core/type_registry.h"
#include "game/battle/enemies_in_range.h"

namespace engine {
class Collider;
}

namespace TD {

// A fire trail of an upgraded melee tower: hurts every enemy its trigger runs into. The tower
// places it and its pool slide runs it along the road.
class MeleeTrail final : public engine::Behaviour {
public:
    static void Describe(engine::Fields<MeleeTrail>&) {}

private:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

    engine::Collider* _trigger = nullptr;
    EnemiesInRange _touched;
};

}  // namespace TD
