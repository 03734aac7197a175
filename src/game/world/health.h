#pragma once

#include "engine/core/event.h"
#include "engine/core/type_registry.h"

// Hit points of a battle unit. Damage has no floor at 0: the callers decide what that means.
class Health final : public engine::Behaviour {
public:
    engine::Event<> HealthChanged;
    float StartingHP = 1;

    static void Describe(engine::Fields<Health>& f);

    float CurrentHP() const { return _currentHP; }
    float MaxHP() const { return _maxHP; }

    void ResetHP();
    void ResetHP(float amount);
    // Returns the hit points left.
    float Damage(float amount);
    void DebugPrintHealth() const;

private:
    float _currentHP = 0;
    float _maxHP = 0;
};
