/*
 * Declares a tower that keeps its own list of enemies in range and a fighting flag. The first
 * entry that list offers is the target for both aiming and firing, and the flag follows the Attack
 * and Idle animations.
 */
#pragma once

#include <vector>

#include "engine/content/template_ref.h"
#include "game/battle/tower.h"

namespace TD {

// The archer tower: turns towards the first attackable enemy in range and shoots an arrow at
// each shot of its attack animation.
class RangedTower final : public Tower {
public:
    engine::TemplateRef Projectile;
    engine::Ref<engine::Transform> RotationTransform;
    engine::Ref<engine::Transform> ProjectileSpawnPos;
    std::vector<engine::Ref<engine::GameObject>> Level0Objects;
    std::vector<engine::Ref<engine::GameObject>> Level1Objects;
    std::vector<engine::Ref<engine::GameObject>> Level2Objects;
    // LoadTowerLevel copies one of these two into Projectile, which therefore holds the shot of
    // the current level.
    engine::TemplateRef ProjectileLevel1;
    engine::TemplateRef ProjectileLevel2;

    static void Describe(engine::Fields<RangedTower>& f);

    bool IsFighting() const { return _isFighting; }
    Enemy* CurrentTarget() const override { return _enemiesInRange.Target(); }
    size_t EnemiesInRangeCount() const { return _enemiesInRange.Size(); }

    void AnimOnFire();
    void LoadTowerLevel() override;
    void UpgradeTower() override;
    std::string NextLevelGain() const override;

private:
    void Update() override;
    void OnWaveEnded() override { StopFighting(); }
    // A dead enemy leaves the list at once, so it cannot stay the target until the next Update.
    void OnEnemyGone(Enemy& enemy) override { _enemiesInRange.Remove(enemy); }
    void StartFighting();
    void StopFighting();

    EnemiesInRange _enemiesInRange;
    bool _isFighting = false;
};

}  // namespace TD
