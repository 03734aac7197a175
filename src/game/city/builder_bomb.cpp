/*
 * Drops a pooled bomb with a tween, bursts it on arrival and hands it back to the pool after a
 * wait. Drop leads to Land, which starts that wait and tells the caller; OnDespawned then stops
 * what may still be running, so the instance can be used again.
 */
#include "game/city/builder_bomb.h"

#include "engine/render/particle_system.h"
#include "engine/tween/tweens.h"
#include "game/shared/game_pool.h"

void BuilderBomb::Describe(engine::Fields<BuilderBomb>& f) {
    f.Inherit<PoolableObject>();
    f.Field("bullet", &BuilderBomb::bullet);
    f.Field("explosion", &BuilderBomb::explosion);
    f.Field("body", &BuilderBomb::body);
    f.Field("explosionSeconds", &BuilderBomb::explosionSeconds);
}

void BuilderBomb::Drop(const glm::vec3& target, float seconds, std::function<void()> landed) {
    falling_ = true;
    // Land hid the body on the previous use, so a reused bomb has to switch it on again.
    if (engine::GameObject* b = body.Get()) b->SetActive(true);
    if (engine::ParticleSystem* trail = bullet.Get()) trail->Play();
    if (!engine::Tweens::Find()) {
        // With no tweens the bomb lands within this call, so the caller still gets its callback.
        transform().SetPosition(target);
        return Land(landed);
    }
    // The callback holds a Ref instead of a bare pointer, and checks it, since the bomb may be
    // gone when the fall ends.
    engine::Ref<BuilderBomb> self(this);
    engine::Tweens::Move(transform(), target, seconds)
        .SetEase(engine::Ease::InCirc)
        .OnComplete([self, landed = std::move(landed)] {
            if (BuilderBomb* bomb = self.Get()) bomb->Land(landed);
        });
}

void BuilderBomb::Land(const std::function<void()>& landed) {
    falling_ = false;
    if (engine::GameObject* b = body.Get()) b->SetActive(false);
    if (engine::ParticleSystem* boom = explosion.Get()) boom->Play();
    if (engine::ParticleSystem* trail = bullet.Get()) trail->Stop();
    StartRoutine(ReturnAfterExplosion());
    // Called as the explosion starts, not after explosionSeconds.
    if (landed) landed();
}

engine::Routine BuilderBomb::ReturnAfterExplosion() {
    co_await engine::WaitForSeconds{explosionSeconds};
    if (GamePool* pool = GamePool::Instance()) pool->Despawn(&gameObject());
}

void BuilderBomb::OnSpawned() {
    PoolableObject::OnSpawned();
    falling_ = false;
}

void BuilderBomb::OnDespawned() {
    PoolableObject::OnDespawned();
    falling_ = false;
    // A bomb given back in mid-fall must not be moved any further.
    if (engine::Tweens::Find()) engine::Tweens::Kill(transform());
    for (const auto* ps : {&bullet, &explosion})
        if (engine::ParticleSystem* p = ps->Get()) {
            p->Stop();
            p->Clear();
        }
}
