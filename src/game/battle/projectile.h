#pragma once

#include <array>
#include <vector>

#include <glm/vec3.hpp>

#include "engine/content/template_ref.h"
#include "engine/core/ref.h"
#include "engine/core/type_registry.h"
#include "engine/math/animation_curve.h"
#include "engine/tween/tween.h"
#include "game/battle/enemy_grid.h"

class TemplatePool;

namespace TD {

class Enemy;
class Tower;

// An arrow or a shell: flies ProjectileSpeed seconds to where its target stood when fired, then
// hits that enemy or bursts over everything near.
class Projectile final : public engine::Behaviour {
public:
    static constexpr float DEFAULT_FLIGHT_TIME = 0.7f;
    static constexpr float STRAIGHT_LIFT = 1.0f;
    static constexpr const char* NO_TARGET_WARNING = "How did I manage to attack nothing?!";

    engine::TemplateRef HitPS;
    float ProjectileDamage = 1.0f;
    float ProjectileSpeed = DEFAULT_FLIGHT_TIME;
    bool FollowRotation = false;
    bool FiringArch = false;
    engine::AnimationCurve ArchCurve;
    bool Explosion = false;
    float ExplosionRadius = 1.0f;
    bool SlowsDown = false;

    static void Describe(engine::Fields<Projectile>& f);
    // The damage one shot of a projectile template deals, 0 when it names none.
    static float DamageOf(const engine::TemplateRef& projectile);

    Tower* Owner() const { return _owner.Get(); }
    Enemy* Target() const { return _target.Get(); }
    const glm::vec3& TargetPos() const { return _targetPos; }

    // A copy of the template at the spawn point (the owner's own place without one), sent at the
    // owner's target; nullptr when the template has no projectile or there is no target.
    static Projectile* Fire(const engine::TemplateRef& projectile, engine::Transform* spawnPos, Tower& owner);
    void Initialize(Tower& owner);

private:
    void Awake() override;
    void Update() override;
    void OnDestroy() override;
    void Fly();
    void Hit();
    void Explode();
    void Retire();

    engine::Ref<TemplatePool> _pool;
    engine::Ref<Tower> _owner;
    engine::Ref<Enemy> _target;
    glm::vec3 _targetPos{0.0f};
    bool _hit = false;
    std::array<engine::Tween, 3> _flight;  // height, x and z
    std::vector<EnemyGrid::Found> _found;  // what a burst hits
};

}  // namespace TD
