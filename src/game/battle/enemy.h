#pragma once

#include <cstdint>

#include "engine/content/template_ref.h"
#include "engine/core/event.h"
#include "engine/core/ref.h"
#include "engine/core/routine.h"
#include "engine/core/type_registry.h"
#include "engine/tween/tween.h"
#include "game/battle/enemy_grid.h"

namespace engine {
class Animator;
class Collider;
class ParticleSystem;
class Rigidbody;
class SphereCollider;
}  // namespace engine

class Health;
class Resource;

namespace TD {

// What a hit is: a cannon's blast or anything else (arrows, blades, flames, the player's axe).
enum class HitKind { Direct, Blast };

class Battlefield;
class EnemySpawnPoint;
class Waypoint;

// What a walker needs of the tower that stops it (the melee tower): whether it still stands, and
// the walker's blows.
class Blocker {
public:
    virtual ~Blocker() = default;
    virtual bool IsDead() const = 0;
    virtual void TakeDamage(float amount) = 0;
};

// One walker of a wave: waits on its spawn point until released, then walks the road from
// waypoint to waypoint. It cannot be hurt before it passes the road's first marked waypoint; it
// pays its reward when killed and costs a life when it passes the last waypoint.
class Enemy final : public engine::Behaviour {
    // What each step of the walk reads comes first, here and at the head of the public fields, so
    // a step touches as little of the enemy's memory as it can: a battle steps a thousand a frame.
    bool _isDead = false;
    engine::Ref<Waypoint> _target;
    // The blocking tower, as a reference that reads as gone with it; _blocker is that same tower.
    engine::Ref<engine::Behaviour> _targetTower;
    engine::Ref<EnemyGrid> _grid;
    int32_t _proxy = EnemyGrid::NO_PROXY;
    // The trigger's shape, read once: the body the grid knows the enemy by.
    glm::vec3 _bodyCenter{0.0f};
    float _bodyRadius = 0;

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
    static constexpr float MAX_RUN_DODGE = 0.9f;

    float Speed = 3.0f;
    bool IsActive = false;
    bool IsAttackable = false;
    engine::Event<Enemy&> DiedEvent;
    engine::Ref<::Health> Health;
    ::Resource* RewardType = nullptr;
    int32_t RewardCount = 1;
    engine::Ref<engine::ParticleSystem> FirePS;
    // The part that a hit punches; the enemy's own transform without one. A model child keeps the
    // body its size, so a hit neither changes what the grid sees nor rebuilds a physics shape.
    engine::Ref<engine::Transform> Model;
    float Damage = 1.0f;
    float HealthPerWorldGain = 5.0f;
    bool DisableWaveHPIncrement = false;
    // A shield that stops every hit but a blast; blasts wear it down before the health. It grows
    // with the world as the health does, and Shield (its model) goes when it breaks.
    float ShieldHP = 0;
    engine::Ref<engine::GameObject> Shield;
    // The share of every hit a walker escapes while it runs free; held by a melee tower it takes
    // hits whole.
    float RunDodge = 0;
    // The bar shown over the head once the enemy is hurt, and its height above the feet.
    engine::TemplateRef HealthBarPrefab;
    float HealthBarHeight = 2.4f;

    static void Describe(engine::Fields<Enemy>& f);
    void CheckContent(engine::ContentCheck& check) const override;

    bool IsDead() const { return _isDead; }
    bool IsBurning() const { return _burning; }
    bool IsSlowed() const { return _slowed; }
    float ShieldLeft() const { return _shieldLeft; }
    bool IsFighting() const;
    Waypoint* Target() const;
    // The ball of its trigger collider in the world: what towers, trails and shells touch.
    Sphere Body() const;
    // Only the player's weapon and reach look for enemies in the physics world; the arena puts the
    // enemies near the player there and takes them out again.
    void SetBodyInPhysics(bool inPhysics);
    // Base hit points for a world and wave, before any damage.
    static float HitPointsFor(float startingHP, float perWorldGain, int32_t levelTotal, int32_t waveIndex,
                              bool waveBonus);

    void Initialize(Battlefield& td, EnemySpawnPoint& spawnPoint);
    // Out of play and back in the arena's pool: whatever pointed at or listened to this life
    // loses it, as if it had been destroyed, and its tweens end.
    void Retire();
    // Taken from the pool again: as its template made it, with the hit points of the current
    // world and wave. Nothing for a walker never retired.
    void Revive();
    void Begin();
    void TakeDamage(float amount, HitKind kind = HitKind::Direct);
    void Die(bool killed);
    void StartFight(Blocker& tower);
    void ResumeMoving();
    void AnimDealDamage();
    void SetOnFire();
    void SlowDown();
    void GetNextWaypoint();
    void EndReached();

    void OnTriggerEnter(engine::Collider& other) override;

private:
    void Awake() override;
    void OnEnable() override;
    void Update() override;
    void OnDisable() override;
    void OnDestroy() override;
    void Walk();
    void JoinGrid();
    void LeaveGrid();
    void ResetHitPoints();
    // What of a hit gets past the shield and the dodge.
    float HitThrough(float amount, HitKind kind);
    void OnHealthChanged();
    void ReleaseHealthBar();
    void CrossFade(const char* state);
    void Punch(float amount);
    void PayReward();
    engine::Routine Burning();
    engine::Routine SpeedReturn();

    bool _burning = false;
    bool _slowed = false;
    bool _retired = false;
    float _shieldLeft = 0;
    float _templateSpeed = 0;
    engine::Ref<Battlefield> _td;
    Blocker* _blocker = nullptr;
    engine::Animator* _animator = nullptr;
    engine::SphereCollider* _body = nullptr;
    engine::Rigidbody* _rigidbody = nullptr;
    float _cachedSpeed = 0;
    engine::Subscription _healthChanged;
    engine::Ref<engine::GameObject> _healthBar;
    engine::Tween _punch;
    engine::RoutineHandle _burningRoutine;
    engine::RoutineHandle _slowRoutine;
};

}  // namespace TD
