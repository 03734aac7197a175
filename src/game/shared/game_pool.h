#pragma once

#include "game/shared/singleton_pool.h"

// The pool of the main scene: collectables, labels, effects, trails and bombs are taken from it
// by template name and given back, never created or destroyed during play. Idle copies are
// deactivated, or parked far away when their template asks to stay active.
class GamePool final : public SingletonPool<GamePool> {
public:
    static constexpr const char* TARGET_DIR = "GamePoolPrefabs";

    GamePool();

protected:
    void PutAway(engine::GameObject& gob, const PoolObject& copy) override;
    void TakeOut(engine::GameObject& gob, const PoolObject& copy) override;
};
