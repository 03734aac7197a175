/*
 * Declares a tower that is also a Blocker: enemies it stops fight it through that interface, while
 * the Tower overrides cover levels and the wave's end. The list of blocked enemies and the two
 * flags, dead and fighting, carry its state between frames.
 */
#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/event.h"
#include "engine/core/routine.h"
#include "game/battle/enemy.h"
#include "game/battle/tower.h"

class Health;

namespace TD {

// Stands on the road: its fighters stop up to EnemyBlockCount enemies and strike all of them at
// once. Knocked out when its health runs out; back a second after the wave ends.
class MeleeTower final : public Tower, public Blocker {
public:
    static constexpr const char* FIRE_TRAIL = "FireTrail";
    static constexpr const char* DEATH_EFFECT = "DeathPS";
    static constexpr float REVIVE_DELAY = 1.0f;
    static constexpr float REVIVE_POP_TIME = 0.35f;
    static constexpr int32_t LEVEL1_BLOCK_BONUS = 2;
    static constexpr int32_t LEVEL2_BLOCK_BONUS = 4;
    static constexpr float LEVEL1_HP_BONUS = 8;
    static constexpr float LEVEL2_HP_BONUS = 16;

    int32_t EnemyBlockCount = 1;
    // The member hides the global class of the same name, so the type has to be written ::Health
    // inside this class.
    engine::Ref<::Health> Health;
    int32_t Damage = 1;
    std::vector<engine::Ref<engine::GameObject>> Level0Objects;
    std::vector<engine::Ref<engine::GameObject>> Level1Objects;
    std::vector<engine::Ref<engine::GameObject>> Level2Objects;

    static void Describe(engine::Fields<MeleeTower>& f);

    bool IsDead() const override { return _isDead; }
    bool IsFighting() const { return _isFighting; }
    // May still count an enemy whose reference has gone empty, until the next entry, strike or
    // death clears it out.
    size_t BlockedCount() const { return _blockedEnemies.size(); }
    bool Blocks(const Enemy& enemy) const;

    void TakeDamage(float amount) override;
    void AnimDealDamage();
    void LoadTowerLevel() override;
    void UpgradeTower() override;
    std::string NextLevelGain() const override;

private:
    // Ties a held enemy to the subscription for its death, so both end together.
    struct Blocked {
        engine::Ref<Enemy> enemy;
        engine::Subscription died;
    };

    void Awake() override;
    void Update() override;
    void OnWaveEnded() override;
    void OnEnemyEntered(Enemy& enemy);
    void StartFighting();
    void StopFighting();
    void OnBlockedDied(Enemy& enemy);
    void Die();
    void SpawnFireTrail();
    engine::Routine Revive(float delay);

    std::vector<Blocked> _blockedEnemies;
    // Enemies sensed within the trigger, blocked or not; _blockedEnemies holds just those that
    // were stopped.
    EnemiesInRange _inside;
    engine::Collider* _collider = nullptr;
    bool _isDead = false;
    bool _isFighting = false;
    // Counts strikes made at level 1 or above; even values leave a fire trail.
    int32_t _specialStrikeInterval = 0;
};

}  // namespace TD
