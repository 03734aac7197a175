/*
 * Sets a fresh deadline on every spawn, so a reused copy gets its full LifeTime again.
 */
#include "game/shared/generic_poolable.h"

#include "engine/core/time.h"
#include "game/shared/game_pool.h"

void GenericPoolable::OnSpawned() {
    PoolableObject::OnSpawned();
    timer = engine::Time::time() + LifeTime;
}

void GenericPoolable::Describe(engine::Fields<GenericPoolable>& f) {
    f.Inherit<PoolableObject>();
    f.Field("LifeTime", &GenericPoolable::LifeTime);
}

void GenericPoolable::Update() {
    if (engine::Time::time() <= timer) return;
    // Without a pool the object stays, and the next Update tries again.
    if (GamePool* pool = GamePool::Instance()) pool->Despawn(&gameObject());
}
