#pragma once

#include "engine/core/event.h"
#include "engine/core/type_registry.h"

// Hit points of a battle unit. Damage has no floor at 0: the callers decide what that means.
class Health final : public engine::Behaviour {
public:
    engine::Event<> HealthChanged;
    float StartingHP = 1;

    static void Describe(engine::Fields<Health>& f);

    float CurrentHP() const { return currentHP_; }
    float MaxHP() const { return maxHP_; }

    void ResetHP();
    void ResetHP(float amount);
    // Returns the hit points left.
    float Damage(float amount);
    void DebugPrintHealth() const;

private:
    float currentHP_ = 0;
    float maxHP_ = 0;
};
