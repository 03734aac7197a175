#include "game/world/health.h"

#include "engine/core/log.h"

void Health::Describe(engine::Fields<Health>& f) {
    f.Field("StartingHP", &Health::StartingHP);
    f.Event("HealthChanged", &Health::HealthChanged);
}

void Health::ResetHP() {
    currentHP_ = maxHP_;
    HealthChanged.Raise();
}

void Health::ResetHP(float amount) {
    currentHP_ = maxHP_ = amount;
    HealthChanged.Raise();
}

float Health::Damage(float amount) {
    currentHP_ -= amount;
    HealthChanged.Raise();
    return currentHP_;
}

void Health::DebugPrintHealth() const {
    engine::Log::Info("{}", currentHP_);
}
