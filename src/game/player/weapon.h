#pragma once

#include <cstdint>

#include "engine/core/behaviour.h"
#include "engine/core/type_registry.h"

// The striking part of a fighter. Whatever its trigger touches during a swing reads the damage
// and the gathering multiplier from here.
class Weapon final : public engine::Behaviour {
public:
    bool BelongsToPlayer = false;
    float BaseDamage = 1;
    int32_t DamageMultiplier = 1;
    int32_t WoodGatherMultiplier = 1;

    static void Describe(engine::Fields<Weapon>& f);

    float Damage() const { return BaseDamage * float(DamageMultiplier); }
    int32_t TreeDamage() const { return WoodGatherMultiplier; }
};
