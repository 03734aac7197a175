/*
 * Exposes the weapon's owner flag, base damage and two multipliers as named fields.
 */
#include "game/player/weapon.h"

void Weapon::Describe(engine::Fields<Weapon>& f) {
    f.Field("BelongsToPlayer", &Weapon::BelongsToPlayer);
    f.Field("BaseDamage", &Weapon::BaseDamage);
    f.Field("DamageMultiplier", &Weapon::DamageMultiplier);
    f.Field("WoodGatherMultiplier", &Weapon::WoodGatherMultiplier);
}
