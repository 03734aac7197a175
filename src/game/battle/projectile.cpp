#include "game/battle/projectile.h"

#include <vector>

#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/runtime.h"
#include "engine/tween/tweens.h"
#include "game/battle/battle_effects.h"
#include "game/battle/battlefield.h"
#include "game/battle/enemy.h"
#include "game/battle/enemy_grid.h"
#include "game/battle/tower.h"
#include "game/shared/template_pool.h"

namespace TD {

namespace {
constexpr float HIT_EFFECT_LIFT = 0.01f;
constexpr float ARROW_VOLUME = 0.45f;
constexpr float CANNON_VOLUME = 0.2f;
}  // namespace

void Projectile::Describe(engine::Fields<Projectile>& f) {
    f.Field("HitPS", &Projectile::HitPS);
    f.Field("ProjectileDamage", &Projectile::ProjectileDamage);
    f.Field("ProjectileSpeed", &Projectile::ProjectileSpeed);
    f.Field("FollowRotation", &Projectile::FollowRotation);
    f.Field("FiringArch", &Projectile::FiringArch);
    f.Field("ArchCurve", &Projectile::ArchCurve);
    f.Field("Explosion", &Projectile::Explosion);
    f.Field("ExplosionRadius", &Projectile::ExplosionRadius);
    f.Field("SlowsDown", &Projectile::SlowsDown);
}

// Read from a sleeping copy: the template is the one truth of a shot's damage.
float Projectile::DamageOf(const engine::TemplateRef& projectile) {
    engine::GameObject* copy = projectile.Instantiate(nullptr, false);
    if (!copy) return 0.0f;
    const Projectile* shot = copy->GetComponent<Projectile>();
    const float damage = shot ? shot->ProjectileDamage : 0.0f;
    engine::Destroy(copy);
    return damage;
}

// Room for a burst's hits, made with the copy rather than at its first burst.
void Projectile::Awake() {
    if (Explosion) _found.reserve(16);
}

Projectile* Projectile::Fire(const engine::TemplateRef& projectile, engine::Transform* spawnPos,
                             Tower& owner) {
    // Shots come from the arena's pool: a battle fires hundreds a second.
    Battlefield* arena = Battlefield::Current();
    TemplatePool* pool = arena ? &TemplatePool::Of(arena->gameObject()) : nullptr;
    engine::GameObject* copy = pool ? pool->Take(projectile) : projectile.Instantiate(nullptr, false);
    Projectile* shot = copy ? copy->GetComponent<Projectile>() : nullptr;
    if (!shot) {
        if (copy) engine::Destroy(copy);
        return nullptr;
    }
    const engine::Transform& from = spawnPos ? *spawnPos : owner.transform();
    copy->transform().SetPosition(from.Position());
    copy->transform().SetRotation(from.Rotation());
    copy->SetActive(true);
    shot->_pool = pool;
    shot->Initialize(owner);
    return shot->_target ? shot : nullptr;
}

void Projectile::Initialize(Tower& owner) {
    _owner = &owner;
    Enemy* target = owner.CurrentTarget();
    _target = target;
    if (!target) {
        engine::Log::Warning("{}", NO_TARGET_WARNING);
        Retire();
        return;
    }
    // Taken once: the flight ends here even if the enemy walks on, yet a direct hit still damages
    // that enemy.
    _targetPos = target->transform().Position();
    Fly();
}

void Projectile::Fly() {
    engine::Transform& t = transform();
    // Without a tween system nothing could move the shot, so it hits immediately.
    if (!engine::Tweens::Find()) {
        Hit();
        return;
    }
    // This is a duration, not a rate: near and far targets are reached in the same time.
    const float time = ProjectileSpeed;
    // An arched shot comes down to height 0 along its curve; a straight one ends 1 unit above the
    // target's position.
    _flight[0] =
        FiringArch
            ? engine::Tweens::MoveY(t, 0.0f, time).SetEase(ArchCurve)
            : engine::Tweens::MoveY(t, _targetPos.y + STRAIGHT_LIFT, time).SetEase(engine::Ease::Linear);
    _flight[1] = engine::Tweens::MoveX(t, _targetPos.x, time).SetEase(engine::Ease::Linear);
    // The callback holds a Ref, not a bare pointer, so a projectile destroyed in flight is simply
    // not hit.
    engine::Ref<Projectile> self(this);
    _flight[2] =
        engine::Tweens::MoveZ(t, _targetPos.z, time).SetEase(engine::Ease::Linear).OnComplete([self] {
            if (Projectile* p = self.Get()) p->Hit();
        });
}

void Projectile::Update() {
    const glm::vec3 p = transform().Position();
    glm::vec3 d = p - _targetPos;
    // Without FollowRotation the shot only turns about the vertical axis and stays level.
    if (!FollowRotation) d.y = 0;
    if (glm::dot(d, d) > 1e-8f)
        transform().SetRotation(glm::quatLookAtLH(glm::normalize(d), glm::vec3(0, 1, 0)));
}

void Projectile::Hit() {
    // One hit per flight; Retire clears the flag so that a pooled copy can hit again.
    if (_hit) return;
    _hit = true;
    if (Explosion) {
        Explode();
        BattleEffects::Sound(FxType::CANNON_HIT, CANNON_VOLUME);
    } else {
        // The target may have died in flight; the owner may be gone too.
        if (Enemy* target = _target.Get()) {
            target->TakeDamage(ProjectileDamage);
            const Tower* owner = _owner.Get();
            // Only a shot whose tower still exists, at level 2 or higher, sets its target burning.
            if (owner && owner->TowerLevel > 1) target->SetOnFire();
        }
        BattleEffects::Sound(FxType::ARROW_HIT, ARROW_VOLUME);
    }
    // Spawned before Retire, while this object still stands at the point of impact.
    if (HitPS) BattleEffects::Spawn(HitPS.Name(), transform().Position() + glm::vec3(0, HIT_EFFECT_LIFT, 0));
    Retire();
}

// Back to the pool it came from, ready for another shot; destroyed when it came from none.
void Projectile::Retire() {
    // Its own flight is all that tweens it: no search through every tween running.
    for (const engine::Tween& t : _flight) t.Kill();
    _hit = false;
    _target.Reset();
    _owner.Reset();
    TemplatePool* pool = _pool.Get();
    // Also destroys the copy when the pool is gone or does not take it back.
    if (!pool || !pool->GiveBack(gameObject())) engine::Destroy(&gameObject());
}

void Projectile::Explode() {
    EnemyGrid* grid = EnemyGrid::Current();
    if (!grid) return;
    // Kept from shot to shot. A killed enemy stays in memory, dead, until it comes back from
    // the pool: later hits on it this turn are ignored.
    std::vector<EnemyGrid::Found>& found = _found;
    grid->Query({transform().Position(), ExplosionRadius}, found);
    for (const EnemyGrid::Found& f : found) {
        f.enemy->TakeDamage(ProjectileDamage, HitKind::Blast);
        if (SlowsDown) f.enemy->SlowDown();
    }
}

void Projectile::OnDestroy() {
    // Ends tweens still bound to this transform before it goes; the check covers a tween system
    // that is absent.
    if (engine::Tweens::Find()) engine::Tweens::Kill(transform(), false);
}

}  // namespace TD
