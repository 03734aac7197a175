/*
 * Empty default hooks let a pooled object override just those it needs; Describe exposes the pool
 * settings.
 */
#include "game/shared/poolable_object.h"

void PoolableObject::OnSpawned() {}

void PoolableObject::OnDespawned() {}

void PoolableObject::Describe(engine::Fields<PoolableObject>& f) {
    f.Field("poolCount", &PoolableObject::poolCount);
    f.Field("poolDeactivation", &PoolableObject::poolDeactivation);
}
