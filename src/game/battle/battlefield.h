#pragma once

#include <cstdint>

#include "game/world/arena.h"

namespace TD {

class Enemy;

// The arena as the pieces of its battle see it: the walkers it fields report their end to it, and
// its object holds the pools and the grid they share. TowerDefense is the one; the walkers, shots,
// the grid and the pad know it by this base alone, so the battle's owner includes them, never the
// other way round.
class Battlefield : public Arena {
public:
    // The battlefield of the world controller's current arena, or nullptr.
    static Battlefield* Current();

    // The wave being prepared or fought: a walker's hit points grow with it.
    virtual int32_t CurrentWaveIndex() const = 0;
    // A walker of this arena was killed or reached the end of the road.
    virtual void OnEnemyDied(Enemy& enemy) = 0;
    virtual void OnEnemyReachedDest(Enemy& enemy) = 0;
    // Back to the pool, retired; one the pool did not make is destroyed.
    virtual void GiveBackEnemy(Enemy& enemy) = 0;
};

}  // namespace TD
