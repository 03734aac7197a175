#pragma once

#include "engine/core/type_registry.h"
#include "game/core/singleton_behaviour.h"
#include "game/shared/object_pool.h"

// A pool that is a scene's single instance of its kind and loads its folder when it is created.
template <class T>
class SingletonPool : public SingletonBehaviour<T>, public ObjectPool {
public:
    static void Describe(engine::Fields<T>& f) { f.Field("expandIfNeeded", &T::expandIfNeeded); }

protected:
    explicit SingletonPool(Rules rules) : ObjectPool(rules) {}

private:
    void SingletonAwake() override { Initialize(); }
};
