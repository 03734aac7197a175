#include "game/battle/enemy.h"

#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/animation/animator.h"
#include "engine/core/game_object.h"
#include "engine/core/runtime.h"
#include "engine/core/time.h"
#include "engine/physics/collider.h"
#include "engine/render/particle_system.h"
#include "engine/tween/tweens.h"
#include "game/battle/battle_effects.h"
#include "game/battle/enemy_spawn_point.h"
#include "game/battle/melee_tower.h"
#include "game/battle/melee_trail.h"
#include "game/battle/tower_defense.h"
#include "game/battle/waypoint.h"
#include "game/core/storage.h"
#include "game/economy/resource.h"
#include "game/player/pickable_canvas.h"
#include "game/player/player_controller.h"
#include "game/player/weapon.h"
#include "game/services/vibration_mgr.h"
#include "game/world/health.h"

namespace TD {

namespace {
constexpr const char* DEATH_EFFECT = "DeathPS";
constexpr float WEAPON_PUNCH = 0.5f;
constexpr float DAMAGE_PUNCH = 0.35f;
constexpr float PUNCH_TIME = 0.25f;
constexpr float POP_UP_LIFT = 2.0f;
constexpr float DEATH_EFFECT_LIFT = 0.01f;
}  // namespace

void Enemy::Describe(engine::Fields<Enemy>& f) {
    f("Speed", &Enemy::Speed)("Health", &Enemy::Health)("RewardType", &Enemy::RewardType)(
        "RewardCount", &Enemy::RewardCount)("FirePS", &Enemy::FirePS)("Model", &Enemy::Model)(
        "Damage", &Enemy::Damage)("HealthPerWorldGain", &Enemy::HealthPerWorldGain)(
        "DisableWaveHPIncrement", &Enemy::DisableWaveHPIncrement)
        .Op("AnimDealDamage", &Enemy::AnimDealDamage);
}

float Enemy::HitPointsFor(float startingHP, float perWorldGain, int32_t levelTotal, int32_t waveIndex,
                          bool waveBonus) {
    const float base = startingHP + perWorldGain * float(levelTotal);
    const float bonus = waveBonus ? float(waveIndex) * WAVE_HP_BONUS : 0.0f;
    return base + base * bonus;
}

Waypoint* Enemy::Target() const {
    return _target.Get();
}

bool Enemy::IsFighting() const {
    return bool(_targetTower);
}

MeleeTower* Enemy::TargetTower() const {
    return _targetTower.Get();
}

void Enemy::Awake() {
    _animator = GetComponent<engine::Animator>();
    _cachedSpeed = Speed;
    if (!Health) Health = GetComponent<::Health>();
    const TowerDefense* td = TowerDefense::Current();
    if (::Health* hp = Health.Get())
        hp->ResetHP(HitPointsFor(hp->StartingHP, HealthPerWorldGain, Storage::LevelTotal.Get(),
                                 td ? td->WaveIndex : 0, !DisableWaveHPIncrement));
}

void Enemy::OnDestroy() {
    if (!engine::Tweens::Find()) return;
    engine::Tweens::Kill(transform(), false);
    if (engine::Transform* part = Model.Get()) engine::Tweens::Kill(*part, false);
}

void Enemy::CrossFade(const char* state) {
    if (_animator) _animator->CrossFade(state, CROSS_FADE, 0);
}

void Enemy::Initialize(TowerDefense& td, EnemySpawnPoint& spawnPoint) {
    _td = &td;
    _target = spawnPoint.FirstWaypoint;
    CrossFade("Idle");
}

void Enemy::Begin() {
    IsActive = true;
    CrossFade("Move");
}

void Enemy::Update() {
    if (_isDead || !IsActive) return;
    // A blocking tower holds the enemy; once that tower is gone for any reason the enemy walks on.
    if (_targetTower) return;
    Waypoint* target = _target.Get();
    if (!target) return;
    engine::Transform& t = transform();
    const glm::vec3 d = target->transform().Position() - t.Position();
    const float dt = engine::Time::deltaTime();
    if (glm::dot(d, d) > 1e-12f) t.Translate(glm::normalize(d) * Speed * dt);
    if (glm::distance(t.Position(), target->transform().Position()) <= ARRIVAL_DISTANCE) GetNextWaypoint();
    if (_isDead || !IsActive) return;
    const glm::vec3 flat{d.x, 0, d.z};
    if (glm::dot(flat, flat) > 1e-8f) {
        const glm::quat look = glm::quatLookAtLH(glm::normalize(d), glm::vec3(0, 1, 0));
        t.SetRotation(glm::slerp(t.Rotation(), look, std::min(1.0f, dt * TURN_RATE)));
    }
}

void Enemy::GetNextWaypoint() {
    Waypoint* target = _target.Get();
    if (!target) return;
    if (target->FirstWaypoint) IsAttackable = true;
    if (target->LastWaypoint()) {
        EndReached();
        return;
    }
    _target = target->NextWaypoint;
}

void Enemy::EndReached() {
    // No wave runs a walker without an arena (a benchmark, a test): it just leaves.
    IsActive = false;
    if (TowerDefense* td = _td.Get())
        td->OnEnemyReachedDest(*this);
    else
        engine::Destroy(&gameObject());
}

void Enemy::OnTriggerEnter(engine::Collider& other) {
    engine::GameObject& g = other.gameObject();
    if (const Weapon* weapon = g.GetComponent<Weapon>(); weapon && weapon->BelongsToPlayer) {
        if (PlayerController* player = PlayerController::Instance()) player->PlayHitSound();
        TakeDamage(WEAPON_DAMAGE);
        Punch(WEAPON_PUNCH);
    } else if (g.GetComponent<MeleeTrail>()) {
        TakeDamage(TRAIL_DAMAGE);
    }
}

void Enemy::Punch(float amount) {
    if (_isDead || !engine::Tweens::Find()) return;
    engine::Transform& part = Model ? *Model.Get() : transform();
    engine::Tweens::Kill(part, true);
    engine::Tweens::PunchScale(part, glm::vec3(amount), PUNCH_TIME, 10, 1);
}

void Enemy::TakeDamage(float amount) {
    if (_isDead || !IsAttackable) return;
    Punch(DAMAGE_PUNCH);
    ::Health* hp = Health.Get();
    if (hp && hp->Damage(amount) <= 0) Die(true);
    VibrationMgr::VibrateTransientLightThrottle();
}

void Enemy::Die(bool killed) {
    if (_isDead) return;
    VibrationMgr::VibrateTransientMediumThrottle();
    _isDead = true;
    const glm::vec3 where = transform().Position();
    if (TowerDefense* td = _td.Get())
        td->OnEnemyDied(*this);
    else
        engine::Destroy(&gameObject());
    BattleEffects::Spawn(DEATH_EFFECT, where + glm::vec3(0, DEATH_EFFECT_LIFT, 0), true);
    if (killed) PayReward();
    DiedEvent.Raise(*this);
}

void Enemy::PayReward() {
    if (!RewardType) return;
    const int32_t reward = RewardCount + Storage::LevelTotal.Get();
    PickableCanvas::Show(transform().Position() + glm::vec3(0, POP_UP_LIFT, 0), reward, RewardType->Sprite);
    RewardType->Add(reward);
}

void Enemy::StartFight(MeleeTower& meleeTower) {
    _targetTower = &meleeTower;
    CrossFade("Attack");
}

void Enemy::ResumeMoving() {
    _targetTower.Reset();
    // The fixed resume speed, halved while a slow-down still runs and restored when it ends.
    _cachedSpeed = RESUME_SPEED;
    Speed = _slowed ? RESUME_SPEED * SLOW_FACTOR : RESUME_SPEED;
    CrossFade("Move");
}

void Enemy::AnimDealDamage() {
    MeleeTower* tower = _targetTower.Get();
    if (_isDead) return;
    if (!tower || tower->IsDead()) {
        if (_targetTower.IsDangling()) ResumeMoving();
        return;
    }
    tower->TakeDamage(Damage);
}

void Enemy::SetOnFire() {
    if (_isDead) return;
    StopRoutine(_burningRoutine);
    _burningRoutine = StartRoutine(Burning());
}

engine::Routine Enemy::Burning() {
    _burning = true;
    BattleEffects::Play(FirePS.Get());
    for (int i = 0; i < BURN_TICKS; ++i) {
        co_await engine::WaitForSeconds{BURN_TICK};
        TakeDamage(BURN_DAMAGE);
        if (_isDead) co_return;
    }
    BattleEffects::Stop(FirePS.Get());
    _burning = false;
}

void Enemy::SlowDown() {
    if (_isDead) return;
    if (_slowed) {
        Speed = _cachedSpeed;
        StopRoutine(_slowRoutine);
    }
    _cachedSpeed = Speed;
    Speed = Speed * SLOW_FACTOR;
    _slowRoutine = StartRoutine(SpeedReturn());
}

engine::Routine Enemy::SpeedReturn() {
    _slowed = true;
    co_await engine::WaitForSeconds{SLOW_SECONDS};
    Speed = _cachedSpeed;
    _slowed = false;
}

}  // namespace TD
