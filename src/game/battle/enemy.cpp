#include "game/battle/enemy.h"

#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/animation/animator.h"
#include "engine/core/game_object.h"
#include "engine/core/load_context.h"
#include "engine/core/runtime.h"
#include "engine/core/time.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigidbody.h"
#include "engine/physics/sphere_collider.h"
#include "engine/render/particle_system.h"
#include "engine/tween/tweens.h"
#include "game/battle/battle_effects.h"
#include "game/battle/battlefield.h"
#include "game/battle/enemy_spawn_point.h"
#include "game/battle/waypoint.h"
#include "game/core/storage.h"
#include "game/core/world_scale.h"
#include "game/player/pickable_canvas.h"
#include "game/player/player_controller.h"
#include "game/player/weapon.h"
#include "game/services/vibration_mgr.h"
#include "game/shared/resource.h"
#include "game/shared/template_pool.h"
#include "game/world/health.h"
#include "game/world/health_bar.h"

namespace TD {

namespace {
constexpr const char* DEATH_EFFECT = "DeathPS";
constexpr float WEAPON_PUNCH = 0.5f;
constexpr float DAMAGE_PUNCH = 0.35f;
constexpr float PUNCH_TIME = 0.25f;
constexpr float POP_UP_LIFT = 2.0f;
// The cosine between a walker's forward and its heading above which it counts as facing it.
constexpr float FACING = 0.9999995f;
}  // namespace

void Enemy::Describe(engine::Fields<Enemy>& f) {
    f.Field("Speed", &Enemy::Speed);
    f.Field("Health", &Enemy::Health);
    f.Field("RewardType", &Enemy::RewardType);
    f.Field("RewardCount", &Enemy::RewardCount);
    f.Field("FirePS", &Enemy::FirePS);
    f.Field("Model", &Enemy::Model);
    f.Field("Damage", &Enemy::Damage);
    f.Field("HealthPerWorldGain", &Enemy::HealthPerWorldGain);
    f.Field("DisableWaveHPIncrement", &Enemy::DisableWaveHPIncrement);
    f.Field("ShieldHP", &Enemy::ShieldHP);
    f.Field("Shield", &Enemy::Shield);
    f.Field("RunDodge", &Enemy::RunDodge);
    f.Field("HealthBarPrefab", &Enemy::HealthBarPrefab);
    f.Field("HealthBarHeight", &Enemy::HealthBarHeight);
    f.Op("AnimDealDamage", &Enemy::AnimDealDamage);
    f.Event("DiedEvent", &Enemy::DiedEvent);
}

// A shield below nothing or a dodge of every hit would make a walker no tower can stop.
void Enemy::CheckContent(engine::ContentCheck& check) const {
    if (!(ShieldHP >= 0)) check.Fail("ShieldHP", "must be 0 or more");
    if (!(RunDodge >= 0 && RunDodge <= MAX_RUN_DODGE)) check.Fail("RunDodge", "must lie in 0..0.9");
    if (ShieldHP > 0 && !Shield) check.Fail("Shield", "a shielded enemy needs its shield's model");
}

float Enemy::HitPointsFor(float startingHP, float perWorldGain, int32_t levelTotal, int32_t waveIndex,
                          bool waveBonus) {
    const float base = startingHP + perWorldGain * WorldScale::EnemyHealthWorlds(levelTotal);
    const float bonus = waveBonus ? float(waveIndex) * WAVE_HP_BONUS : 0.0f;
    return base + base * bonus;
}

Waypoint* Enemy::Target() const {
    return _target.Get();
}

bool Enemy::IsFighting() const {
    return bool(_targetTower);
}

void Enemy::Awake() {
    _animator = GetComponent<engine::Animator>();
    _body = GetComponent<engine::SphereCollider>();
    _rigidbody = GetComponent<engine::Rigidbody>();
    if (_body) {
        _bodyCenter = _body->Center;
        _bodyRadius = _body->Radius;
    }
    _cachedSpeed = _templateSpeed = Speed;
    if (!Health) Health = GetComponent<::Health>();
    // Its flames sleep until the first fire; their room is made now, so that fire allocates nothing.
    if (engine::ParticleSystem* flames = FirePS.Get()) flames->Prepare();
    ResetHitPoints();
    if (::Health* hp = Health.Get())
        _healthChanged = hp->HealthChanged.Subscribe([this] { OnHealthChanged(); });
}

void Enemy::ResetHitPoints() {
    const Battlefield* td = Battlefield::Current();
    ::Health* hp = Health.Get();
    if (!hp) return;
    const float full = HitPointsFor(hp->StartingHP, HealthPerWorldGain, Storage::LevelTotal.Get(),
                                    td ? td->CurrentWaveIndex() : 0, !DisableWaveHPIncrement);
    hp->ResetHP(full);
    // The shield grows in step with the health.
    _shieldLeft = hp->StartingHP > 0 ? ShieldHP * full / hp->StartingHP : ShieldHP;
    if (engine::GameObject* shield = Shield.Get()) shield->SetActive(_shieldLeft > 0);
}

void Enemy::Retire() {
    _retired = true;
    DiedEvent.Clear();
    // Completing the punch puts the model back at rest.
    _punch.Complete();
    if (engine::Tweens::Find()) engine::Tweens::Kill(transform(), false);
    engine::Runtime::Current().registry().Reissue(*this);
}

// Its routines ended when it was put away; the flames sleep until the next fire.
void Enemy::Revive() {
    if (!_retired) return;
    _retired = false;
    _isDead = false;
    IsActive = false;
    IsAttackable = false;
    Speed = _cachedSpeed = _templateSpeed;
    _burning = _slowed = false;
    _burningRoutine = {};
    _slowRoutine = {};
    _target.Reset();
    _targetTower.Reset();
    transform().SetLocalScale(glm::vec3(1.0f));
    if (engine::ParticleSystem* flames = FirePS.Get()) {
        flames->Stop();
        flames->Clear();
        flames->gameObject().SetActive(false);
    }
    ResetHitPoints();
    if (_animator) _animator->Play("Idle");
}

// The bar comes at the first wound, so a crowd at full health carries none, and from the arena's
// pool, so a battle's deaths and newcomers make no new ones.
void Enemy::OnHealthChanged() {
    const ::Health* hp = Health.Get();
    if (_healthBar || !HealthBarPrefab || !hp || hp->MaxHP() <= 0) return;
    const float left = hp->CurrentHP() / hp->MaxHP();
    if (left <= 0 || left >= 1) return;
    TemplatePool* pool = _td ? &TemplatePool::Of(_td->gameObject()) : nullptr;
    engine::GameObject* g =
        pool ? pool->Take(HealthBarPrefab, &transform()) : HealthBarPrefab.Instantiate(&transform(), false);
    ::HealthBar* bar = g ? g->GetComponentInChildren<::HealthBar>(true) : nullptr;
    if (!bar) {
        if (g) engine::Destroy(g);
        return;
    }
    g->transform().SetLocalPosition({0, HealthBarHeight, 0});
    g->transform().SetLocalRotation(glm::quat(1, 0, 0, 0));
    // Wired before a new bar wakes, so it listens from the start; a pooled one follows anew.
    bar->Health = Health;
    g->SetActive(true);
    bar->Track(Health);
    _healthBar = g;
}

// Given back before the enemy's object goes, which would take the bar with it.
void Enemy::ReleaseHealthBar() {
    engine::GameObject* g = _healthBar.Get();
    _healthBar.Reset();
    if (!g) return;
    Battlefield* td = _td.Get();
    if (!td || !TemplatePool::Of(td->gameObject()).GiveBack(*g)) engine::Destroy(g);
}

void Enemy::OnEnable() {
    JoinGrid();
}

// The grid holds a plain pointer: a disabled or destroyed enemy leaves it at once.
void Enemy::OnDisable() {
    LeaveGrid();
}

void Enemy::JoinGrid() {
    EnemyGrid* grid = _grid.Get();
    if (grid && _proxy == EnemyGrid::NO_PROXY && !_isDead && IsActiveAndEnabled())
        _proxy = grid->Join(*this, engine::Ref<Enemy>(this), Body());
}

void Enemy::LeaveGrid() {
    if (_proxy == EnemyGrid::NO_PROXY) return;
    if (EnemyGrid* grid = _grid.Get()) grid->Leave(_proxy);
    _proxy = EnemyGrid::NO_PROXY;
}

void Enemy::OnDestroy() {
    if (!engine::Tweens::Find()) return;
    engine::Tweens::Kill(transform(), false);
    if (engine::Transform* part = Model.Get()) engine::Tweens::Kill(*part, false);
}

void Enemy::CrossFade(const char* state) {
    if (_animator) _animator->CrossFade(state, CROSS_FADE, 0);
}

void Enemy::Initialize(Battlefield& td, EnemySpawnPoint& spawnPoint) {
    _td = &td;
    LeaveGrid();
    _grid = &EnemyGrid::Of(td);
    JoinGrid();
    SetBodyInPhysics(false);
    _target = spawnPoint.FirstWaypoint;
    CrossFade("Idle");
}

void Enemy::Begin() {
    IsActive = true;
    CrossFade("Move");
}

void Enemy::Update() {
    Walk();
    if (_proxy != EnemyGrid::NO_PROXY)
        if (EnemyGrid* grid = _grid.Get()) grid->Move(_proxy, Body());
}

void Enemy::Walk() {
    if (_isDead || !IsActive) return;
    // A blocking tower holds the enemy; once that tower is gone for any reason the enemy walks on.
    if (_targetTower) return;
    Waypoint* target = _target.Get();
    if (!target) return;
    engine::Transform& t = transform();
    const glm::vec3 goal = target->transform().Position();
    const glm::vec3 from = t.Position();
    const glm::vec3 d = goal - from;
    const float dt = engine::Time::deltaTime();
    const glm::vec3 heading = glm::dot(d, d) > 1e-12f ? glm::normalize(d) : glm::vec3(0.0f);
    const glm::vec3 to = from + heading * Speed * dt;
    // The step and the turn are written together, so the model below is marked moved once.
    t.SetPosition(to);
    const glm::vec3 flat{d.x, 0, d.z};
    if (glm::dot(flat, flat) > 1e-8f) {
        const glm::quat rotation = t.Rotation();
        // Along a straight road the walker faces its goal all the way: no turn to blend. The
        // forward axis of the turn, written out.
        const glm::quat& q = rotation;
        const glm::vec3 forward{2 * (q.x * q.z + q.w * q.y), 2 * (q.y * q.z - q.w * q.x),
                                1 - 2 * (q.x * q.x + q.y * q.y)};
        if (glm::dot(forward, heading) < FACING) {
            const glm::quat look = glm::quatLookAtLH(heading, glm::vec3(0, 1, 0));
            t.SetRotation(glm::slerp(rotation, look, std::min(1.0f, dt * TURN_RATE)));
        }
    }
    const glm::vec3 left = goal - to;
    if (glm::dot(left, left) <= ARRIVAL_DISTANCE * ARRIVAL_DISTANCE) GetNextWaypoint();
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
    ReleaseHealthBar();
    if (Battlefield* td = _td.Get())
        td->OnEnemyReachedDest(*this);
    else
        engine::Destroy(&gameObject());
}

Sphere Enemy::Body() const {
    return EnemyGrid::Ball(transform(), _bodyCenter, _bodyRadius);
}

void Enemy::SetBodyInPhysics(bool inPhysics) {
    // The body joins before its collider, so the trigger is built on it; it leaves after.
    if (inPhysics && _rigidbody) _rigidbody->SetEnabled(true);
    if (_body) _body->SetEnabled(inPhysics);
    if (!inPhysics && _rigidbody) _rigidbody->SetEnabled(false);
}

// Only the player's weapon meets an enemy through physics; fire trails find it in the grid.
void Enemy::OnTriggerEnter(engine::Collider& other) {
    const Weapon* weapon = other.gameObject().GetComponent<Weapon>();
    if (!weapon || !weapon->BelongsToPlayer) return;
    if (PlayerController* player = PlayerController::Instance()) player->PlayHitSound();
    TakeDamage(WEAPON_DAMAGE);
    Punch(WEAPON_PUNCH);
}

void Enemy::Punch(float amount) {
    if (_isDead || !engine::Tweens::Find()) return;
    engine::Transform* model = Model.Get();
    // Nothing but the punch tweens the model, so completing the last punch ends all its tweens
    // without a search through every tween running; the enemy itself also pops in at its wave.
    if (model)
        _punch.Complete();
    else
        engine::Tweens::Kill(transform(), true);
    _punch = engine::Tweens::PunchScale(model ? *model : transform(), glm::vec3(amount), PUNCH_TIME, 10, 1);
}

float Enemy::HitThrough(float amount, HitKind kind) {
    if (_shieldLeft > 0) {
        if (kind != HitKind::Blast) return 0;
        const float stopped = std::min(_shieldLeft, amount);
        _shieldLeft -= stopped;
        amount -= stopped;
        if (_shieldLeft <= 0)
            if (engine::GameObject* shield = Shield.Get()) shield->SetActive(false);
    }
    if (!_targetTower) amount *= 1.0f - RunDodge;
    return amount;
}

void Enemy::TakeDamage(float amount, HitKind kind) {
    if (_isDead || !IsAttackable) return;
    Punch(DAMAGE_PUNCH);
    amount = HitThrough(amount, kind);
    ::Health* hp = Health.Get();
    if (hp && amount > 0 && hp->Damage(amount) <= 0) Die(true);
    VibrationMgr::VibrateTransientLightThrottle();
}

void Enemy::Die(bool killed) {
    if (_isDead) return;
    VibrationMgr::VibrateTransientMediumThrottle();
    _isDead = true;
    LeaveGrid();
    ReleaseHealthBar();
    const glm::vec3 where = transform().Position();
    // Paid before the arena hears of it: the kill that wins the wave is stored with the wave.
    if (killed) PayReward();
    Battlefield* td = _td.Get();
    if (td) td->OnEnemyDied(*this);
    BattleEffects::Spawn(DEATH_EFFECT, where + glm::vec3(0, BattleEffects::DEATH_EFFECT_LIFT, 0), true);
    DiedEvent.Raise(*this);
    if (td)
        td->GiveBackEnemy(*this);
    else
        engine::Destroy(&gameObject());
}

void Enemy::PayReward() {
    if (!RewardType) return;
    const int32_t reward =
        RewardCount + int32_t(std::lround(WorldScale::KillRewardBonus(Storage::LevelTotal.Get())));
    PickableCanvas::Show(transform().Position() + glm::vec3(0, POP_UP_LIFT, 0), reward, RewardType->Sprite);
    RewardType->Add(reward);
}

void Enemy::StartFight(Blocker& tower) {
    _targetTower = dynamic_cast<engine::Behaviour*>(&tower);
    _blocker = &tower;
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
    Blocker* tower = _targetTower ? _blocker : nullptr;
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

// The flames sleep switched off between fires, so an enemy that never burns pays nothing for them.
engine::Routine Enemy::Burning() {
    _burning = true;
    if (engine::ParticleSystem* flames = FirePS.Get()) flames->gameObject().SetActive(true);
    BattleEffects::Play(FirePS.Get());
    for (int i = 0; i < BURN_TICKS; ++i) {
        co_await engine::WaitForSeconds{BURN_TICK};
        TakeDamage(BURN_DAMAGE);
        if (_isDead) co_return;
    }
    BattleEffects::Stop(FirePS.Get());
    _burning = false;
    if (engine::ParticleSystem* flames = FirePS.Get()) {
        co_await engine::WaitForSeconds{flames->Lifetime};
        if (engine::ParticleSystem* again = FirePS.Get(); again && !again->IsAlive())
            again->gameObject().SetActive(false);
    }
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
