#pragma once

#include "engine/core/type_registry.h"
#include "game/shared/poolable_object.h"

// A pooled effect that gives itself back to the game pool LifeTime seconds after being spawned.
class GenericPoolable : public PoolableObject {
public:
    float LifeTime = 5.0f;
    float timer = 0.0f;  // game time at which it goes back

    void OnSpawned() override;

    static void Describe(engine::Fields<GenericPoolable>& f);

protected:
    void Update() override;
};
