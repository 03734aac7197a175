#pragma once

#include "engine/core/behaviour.h"
#include "engine/core/type_registry.h"

// Base of every object a pool hands out. The pool calls OnSpawned when it gives a copy out and
// OnDespawned when it takes one back (also once right after making it).
class PoolableObject : public engine::Behaviour {
public:
    int poolCount = 5;             // copies made when the pool starts
    bool poolDeactivation = true;  // false: idle copies stay active, parked far away

    virtual void OnSpawned();
    virtual void OnDespawned();

    static void Describe(engine::Fields<PoolableObject>& f);
};
