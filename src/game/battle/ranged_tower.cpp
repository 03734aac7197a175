/*
 * Keeps a shooting tower aimed and fires its shots. Update only turns the tower and switches
 * between the Attack and Idle states; the shot leaves in AnimOnFire, an op registered by name. An
 * upgrade swaps the model and overwrites the Projectile field, so firing and the damage preview
 * both read the current level's template from it.
 */
#include "game/battle/ranged_tower.h"

#include <algorithm>

#include "engine/core/game_object.h"
#include "engine/physics/collider.h"
#include "game/battle/enemy.h"
#include "game/battle/projectile.h"
#include "game/battle/tower_defense.h"

namespace TD {

void RangedTower::Describe(engine::Fields<RangedTower>& f) {
    f.Inherit<Tower>();
    f.Field("Projectile", &RangedTower::Projectile);
    f.Field("RotationTransform", &RangedTower::RotationTransform);
    f.Field("ProjectileSpawnPos", &RangedTower::ProjectileSpawnPos);
    f.Field("Level0Objects", &RangedTower::Level0Objects);
    f.Field("Level1Objects", &RangedTower::Level1Objects);
    f.Field("Level2Objects", &RangedTower::Level2Objects);
    f.Field("ProjectileLevel1", &RangedTower::ProjectileLevel1);
    f.Field("ProjectileLevel2", &RangedTower::ProjectileLevel2);
    f.Op("AnimOnFire", &RangedTower::AnimOnFire);
}

void RangedTower::Update() {
    // The flag goes by reference: a fight begun by the enter callback is seen by the later check,
    // so Attack is not faded in twice.
    AimAtTarget(
        _enemiesInRange, _isFighting, RotationTransform.Get(), [this] { StartFighting(); },
        [this] { StopFighting(); });
}

void RangedTower::StartFighting() {
    _isFighting = true;
    CrossFade("Attack");
}

void RangedTower::StopFighting() {
    _isFighting = false;
    CrossFade("Idle");
}

void RangedTower::AnimOnFire() {
    // The target can be gone by the time of the shot; with the flag cleared, Update starts again
    // at the next target.
    if (!CurrentTarget()) {
        StopFighting();
        return;
    }
    Projectile::Fire(Projectile, ProjectileSpawnPos.Get(), *this);
}

void RangedTower::LoadTowerLevel() {
    if (TowerLevel <= 0) return;
    // A level of 5 loads as 2; level 0 returned above, keeping the template's own model and
    // projectile.
    TowerLevel = std::min(TowerLevel, MAX_LEVEL);
    SetAllActive(Level0Objects, false);
    if (TowerLevel == 1) {
        SetAllActive(Level1Objects, true);
        Projectile = ProjectileLevel1;
    } else {
        SetAllActive(Level1Objects, false);
        SetAllActive(Level2Objects, true);
        Projectile = ProjectileLevel2;
    }
}

std::string RangedTower::NextLevelGain() const {
    if (TowerLevel >= MAX_LEVEL) return {};
    return DamageGain(Projectile::DamageOf(Projectile),
                      Projectile::DamageOf(TowerLevel == 0 ? ProjectileLevel1 : ProjectileLevel2));
}

void RangedTower::UpgradeTower() {
    if (TowerLevel >= MAX_LEVEL) return;
    // Raised first, because LoadTowerLevel picks the model and projectile from it.
    ++TowerLevel;
    LoadTowerLevel();
    if (TowerDefense* td = TowerDefense::Current()) td->OnTowerUpgraded();
}

}  // namespace TD
