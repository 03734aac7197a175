#pragma once

#include "game/shared/singleton_pool.h"

// The pool for interface objects. Idle copies are always deactivated and kept as children of the
// pool's own object; a copy taken out is moved to the scene root.
class MenuPool final : public SingletonPool<MenuPool> {
public:
    static constexpr const char* TARGET_DIR = "MenuPoolPrefabs";

    MenuPool();

protected:
    void PutAway(engine::GameObject& gob, const PoolObject& copy) override;
    void TakeOut(engine::GameObject& gob, const PoolObject& copy) override;
};
