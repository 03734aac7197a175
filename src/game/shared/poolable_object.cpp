#include "game/shared/poolable_object.h"

void PoolableObject::OnSpawned() {}

void PoolableObject::OnDespawned() {}

void PoolableObject::Describe(engine::Fields<PoolableObject>& f) {
    f("poolCount", &PoolableObject::poolCount)("poolDeactivation", &PoolableObject::poolDeactivation);
}
