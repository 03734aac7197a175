/*
 * Holds one cannon's settings together with what it needs between frames: the enemies in range and
 * whether its timer is on. Projectile, FireInterval and the aiming parts are working values that
 * upgrades overwrite, while the fields named after a level supply the new shells and barrels.
 */
#pragma once

#include "engine/content/template_ref.h"
#include "game/battle/tower.h"

namespace TD {

// Fires shells on a timer at the first attackable enemy in range; they burst where it stood.
class CannonTower final : public Tower {
public:
    static constexpr float FIRST_SHOT_DELAY = 0.5f;
    // Negative, and added to FireInterval, so an upgrade shortens the wait between shots.
    static constexpr float LEVEL1_INTERVAL_CHANGE = -0.5f;
    static constexpr float LEVEL2_INTERVAL_CHANGE = -1.0f;
    // Upgrades never make the timer fire every frame.
    static constexpr float MIN_FIRE_INTERVAL = 0.1f;

    engine::TemplateRef Projectile;
    engine::Ref<engine::Transform> OperatorUnit;
    engine::Ref<engine::Transform> RotationTransform;
    engine::Ref<engine::Transform> ProjectileSpawnPos;
    engine::Ref<engine::Animator> Animator;
    float FireInterval = 2.0f;
    engine::TemplateRef ProjectileLevel1;
    engine::TemplateRef ProjectileLevel2;
    engine::Ref<engine::GameObject> Lvl0Model;
    engine::Ref<engine::GameObject> Lvl0Model2;
    engine::Ref<engine::GameObject> Lvl1Model;
    engine::Ref<engine::GameObject> Lvl2Model;

    static void Describe(engine::Fields<CannonTower>& f);

    bool IsFighting() const { return _isFighting; }
    Enemy* CurrentTarget() const override { return _enemiesInRange.Target(); }
    // Counts list entries, so a destroyed enemy not yet removed is included, though CurrentTarget
    // skips it.
    size_t EnemiesInRangeCount() const { return _enemiesInRange.Size(); }

    void AnimOnFire();
    void LoadTowerLevel() override;
    void UpgradeTower() override;
    std::string NextLevelGain() const override;

private:
    void Awake() override;
    void Update() override;
    void OnWaveEnded() override { StopFighting(); }
    // An enemy outside this range is not in the list, and then nothing changes.
    void OnEnemyGone(Enemy& enemy) override { _enemiesInRange.Remove(enemy); }
    void StartFighting();
    void StopFighting();
    void MountModel(engine::GameObject& model);

    EnemiesInRange _enemiesInRange;
    bool _isFighting = false;
};

}  // namespace TD
