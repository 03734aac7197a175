/*
 * Stores a current and a maximum value, and raises HealthChanged after each write so that
 * listeners already read the new numbers.
 */
#include "game/world/health.h"

#include "engine/core/log.h"

void Health::Describe(engine::Fields<Health>& f) {
    f.Field("StartingHP", &Health::StartingHP);
    f.Event("HealthChanged", &Health::HealthChanged);
}

void Health::ResetHP() {
    _currentHP = _maxHP;
    HealthChanged.Raise();
}

void Health::ResetHP(float amount) {
    _currentHP = _maxHP = amount;
    HealthChanged.Raise();
}

float Health::Damage(float amount) {
    // With 5 left, a hit of 8 returns -3.
    _currentHP -= amount;
    HealthChanged.Raise();
    return _currentHP;
}

void Health::DebugPrintHealth() const {
    engine::Log::Info("{}", _currentHP);
}
