#pragma once

#include <cstdint>

#include "engine/core/event.h"
#include "engine/core/ref.h"
#include "engine/core/routine.h"
#include "engine/core/type_registry.h"

namespace engine {
class Animator;
class Collider;
class ParticleSystem;
}  // namespace engine

class Health;
class Resource;

namespace TD {

class EnemySpawnPoint;
class MeleeTower;
class TowerDefense;
class Waypoint;

// One walker of a wave: waits on its spawn point until released, then walks the road from
// waypoint to waypoint. It cannot be hurt before it passes the road's first marked waypoint; it
// pays its reward when killed and costs a life when it passes the last waypoint.
class Enemy final : public engine::Behaviour {
public:
    static constexpr float ARRIVAL_DISTANCE = 0.2f;
    static constexpr float TURN_RATE = 10.0f;
    static constexpr float CROSS_FADE = 0.25f;
    // A blocking tower's fall sends its enemies on at this speed, whatever their template says.
    static constexpr float RESUME_SPEED = 2.0f;
    static constexpr float WAVE_HP_BONUS = 0.1f;
    static constexpr float WEAPON_DAMAGE = 1.0f;
    static constexpr float TRAIL_DAMAGE = 0.5f;
    static constexpr float BURN_TICK = 0.25f;
    static constexpr int BURN_TICKS = 12;
    static constexpr float BURN_DAMAGE = 0.1f;
    static constexpr float SLOW_FACTOR = 0.5f;
    static constexpr float SLOW_SECONDS = 2.0f;

    engine::Event<Enemy&> DiedEvent;
    float Speed = 3.0f;
    engine::Ref<::Health> Health;
    ::Resource* RewardType = nullptr;
    int32_t RewardCount = 1;
    bool IsActive = false;
    bool IsAttackable = false;
    engine::Ref<engine::ParticleSystem> FirePS;
    // The part that a hit punches; the enemy's own transform without one. A model child keeps the
    // trigger its size, so a hit never makes the physics rebuild the enemy's shape.
    engine::Ref<engine::Transform> Model;
    float Damage = 1.0f;
    float HealthPerWorldGain = 5.0f;
    bool DisableWaveHPIncrement = false;

    static void Describe(engine::Fields<Enemy>& f);

    bool IsDead() const { return _isDead; }
    bool IsBurning() const { return _burning; }
    bool IsSlowed() const { return _slowed; }
    bool IsFighting() const;
    Waypoint* Target() const;
    MeleeTower* TargetTower() const;
    // Base hit points for a world and wave, before any damage.
    static float HitPointsFor(float startingHP, float perWorldGain, int32_t levelTotal, int32_t waveIndex,
                              bool waveBonus);

    void Initialize(TowerDefense& td, EnemySpawnPoint& spawnPoint);
    void Begin();
    void TakeDamage(float amount);
    void Die(bool killed);
    void StartFight(MeleeTower& meleeTower);
    void ResumeMoving();
    void AnimDealDamage();
    void SetOnFire();
    void SlowDown();
    void GetNextWaypoint();
    void EndReached();

    void OnTriggerEnter(engine::Collider& other) override;

private:
    void Awake() override;
    void Update() override;
    void OnDestroy() override;
    void CrossFade(const char* state);
    void Punch(float amount);
    void PayReward();
    engine::Routine Burning();
    engine::Routine SpeedReturn();

    bool _isDead = false;
    bool _burning = false;
    bool _slowed = false;
    engine::Ref<Waypoint> _target;
    engine::Ref<TowerDefense> _td;
    engine::Animator* _animator = nullptr;
    engine::Ref<MeleeTower> _targetTower;
    float _cachedSpeed = 0;
    engine::RoutineHandle _burningRoutine;
    engine::RoutineHandle _slowRoutine;
};

}  // namespace TD
