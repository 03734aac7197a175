/*
 * Runs a tower that fires on a repeating timer while its base class aims it. Update hands
 * AimAtTarget the enemies in range, the part to turn and two callbacks, which start and stop the
 * timer. Upgrading swaps the model, the projectile and the fire interval, and moves the turning
 * part and the muzzle over to the new model.
 */
#include "game/battle/cannon_tower.h"

#include <algorithm>

#include "engine/animation/animator.h"
#include "engine/core/game_object.h"
#include "engine/physics/collider.h"
#include "game/battle/enemy.h"
#include "game/battle/projectile.h"
#include "game/battle/tower_defense.h"

namespace TD {

void CannonTower::Describe(engine::Fields<CannonTower>& f) {
    f.Inherit<Tower>();
    f.Field("Projectile", &CannonTower::Projectile);
    f.Field("OperatorUnit", &CannonTower::OperatorUnit);
    f.Field("RotationTransform", &CannonTower::RotationTransform);
    f.Field("ProjectileSpawnPos", &CannonTower::ProjectileSpawnPos);
    f.Field("Animator", &CannonTower::Animator);
    f.Field("FireInterval", &CannonTower::FireInterval);
    f.Field("ProjectileLevel1", &CannonTower::ProjectileLevel1);
    f.Field("ProjectileLevel2", &CannonTower::ProjectileLevel2);
    f.Field("Lvl0Model", &CannonTower::Lvl0Model);
    f.Field("Lvl0Model2", &CannonTower::Lvl0Model2);
    f.Field("Lvl1Model", &CannonTower::Lvl1Model);
    f.Field("Lvl2Model", &CannonTower::Lvl2Model);
    // StartFighting passes this same name to InvokeRepeating, so the two strings have to stay
    // equal.
    f.Op("AnimOnFire", &CannonTower::AnimOnFire);
}

void CannonTower::Awake() {
    // The cannon's animator is the one configured, not whatever sits on its own object.
    _animator = Animator.Get();
    Tower::Awake();
}

void CannonTower::Update() {
    AimAtTarget(
        _enemiesInRange, _isFighting, RotationTransform.Get(), [this] { StartFighting(); },
        [this] { StopFighting(); });
}

void CannonTower::StartFighting() {
    _isFighting = true;
    // Upgrades add their change to FireInterval, so the floor is applied here, where the timer is
    // set, and the field itself may lie below it.
    InvokeRepeating("AnimOnFire", FIRST_SHOT_DELAY, std::max(FireInterval, MIN_FIRE_INTERVAL));
}

void CannonTower::StopFighting() {
    _isFighting = false;
    CancelInvoke();
}

void CannonTower::AnimOnFire() {
    // The timer runs apart from the aiming, so a shot can come due with no target left; it is then
    // skipped.
    if (CurrentTarget()) Projectile::Fire(Projectile, ProjectileSpawnPos.Get(), *this);
}

void CannonTower::LoadTowerLevel() {
    // At level 0 the tower keeps its configured model, projectile and interval.
    if (TowerLevel <= 0) return;
    TowerLevel = std::min(TowerLevel, MAX_LEVEL);
    for (const auto* model : {&Lvl0Model, &Lvl0Model2})
        if (engine::GameObject* g = model->Get()) g->SetActive(false);
    engine::GameObject* shown = nullptr;
    if (TowerLevel == 1) {
        shown = Lvl1Model.Get();
        FireInterval += LEVEL1_INTERVAL_CHANGE;
        Projectile = ProjectileLevel1;
    } else {
        if (engine::GameObject* g = Lvl1Model.Get()) g->SetActive(false);
        shown = Lvl2Model.Get();
        FireInterval += LEVEL2_INTERVAL_CHANGE;
        Projectile = ProjectileLevel2;
    }
    if (shown) MountModel(*shown);
}

// The new barrel turns and fires from its own parts, and carries the gunner with it.
void CannonTower::MountModel(engine::GameObject& model) {
    model.SetActive(true);
    // A model without children is still shown, but the tower goes on turning and firing from the
    // parts it had.
    if (model.transform().ChildCount() == 0) return;
    engine::Transform* barrel = model.transform().GetChild(0);
    RotationTransform = barrel;
    if (barrel->ChildCount() > 0) ProjectileSpawnPos = barrel->GetChild(0);
    if (engine::Transform* gunner = OperatorUnit.Get()) gunner->SetParent(barrel, true);
}

std::string CannonTower::NextLevelGain() const {
    if (TowerLevel >= MAX_LEVEL) return {};
    // The change is that of the level to come: at level 0 it is LEVEL1_INTERVAL_CHANGE, at level 1
    // it is LEVEL2_INTERVAL_CHANGE.
    const float change = TowerLevel == 0 ? LEVEL1_INTERVAL_CHANGE : LEVEL2_INTERVAL_CHANGE;
    // The same floor as in StartFighting, so the text does not promise a faster shot than the
    // timer gives.
    const float next = std::max(FireInterval + change, MIN_FIRE_INTERVAL);
    const std::string damage =
        DamageGain(Projectile::DamageOf(Projectile),
                   Projectile::DamageOf(TowerLevel == 0 ? ProjectileLevel1 : ProjectileLevel2));
    return (damage.empty() ? "" : damage + ", ") + "Shot every " + Amount(next) + " s";
}

void CannonTower::UpgradeTower() {
    // Raised first, because LoadTowerLevel picks everything from TowerLevel; the arena is told
    // once the new level is in place.
    ++TowerLevel;
    LoadTowerLevel();
    if (TowerDefense* td = TowerDefense::Current()) td->OnTowerUpgraded();
}

}  // namespace TD
