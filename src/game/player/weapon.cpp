#include "game/player/weapon.h"

void Weapon::Describe(engine::Fields<Weapon>& f) {
    f("BelongsToPlayer", &Weapon::BelongsToPlayer)("BaseDamage", &Weapon::BaseDamage)(
        "DamageMultiplier", &Weapon::DamageMultiplier)("WoodGatherMultiplier", &Weapon::WoodGatherMultiplier);
}
