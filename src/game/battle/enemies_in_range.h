#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/ref.h"
#include "game/battle/enemy_grid.h"

namespace TD {

class Enemy;

// The enemies inside a sensing sphere, in order of entering; a destroyed one reads as gone.
class EnemiesInRange {
public:
    // Makes the list the grid's enemies touching the area now. As with trigger pairs, the leavers
    // go and are told first, then the newcomers are appended in the grid's order and told; an
    // enemy destroyed while listed just goes.
    template <class OnEnter, class OnExit>
    void Sense(EnemyGrid& grid, const Sphere& area, OnEnter&& onEnter, OnExit&& onExit) {
        if (_enemies.capacity() < ROOM) Reserve();
        grid.Sense(area, _enemies, _entered, _left);
        for (const EnemyGrid::Listed& l : _left)
            if (Enemy* e = l.enemy.Get()) onExit(*e);
        for (const EnemyGrid::Listed& l : _entered)
            if (Enemy* e = l.enemy.Get()) onEnter(*e);
    }
    // False when it was not listed.
    bool Remove(const Enemy& enemy);
    // The first attackable enemy, or nullptr.
    Enemy* Target() const;
    bool Empty();
    size_t Size() const { return _enemies.size(); }
    // Lists nobody, keeping its room.
    void Clear();

private:
    // Room for more than a range ever holds on a road of one walker a unit, made at the first
    // sensing, so a crowd passing through never grows the lists.
    static constexpr size_t ROOM = 32;
    void Reserve();
    void Prune();

    std::vector<EnemyGrid::Listed> _enemies;
    std::vector<EnemyGrid::Listed> _entered, _left;
};

}  // namespace TD
