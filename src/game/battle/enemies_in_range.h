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
        DropLeavers(grid, area);
        for (const auto& ref : _left)
            if (Enemy* e = ref.Get()) onExit(*e);
        AdmitNewcomers();
        for (const auto& ref : _entered)
            if (Enemy* e = ref.Get()) onEnter(*e);
    }
    // False when it was not listed.
    bool Remove(const Enemy& enemy);
    // The first attackable enemy, or nullptr.
    Enemy* Target() const;
    bool Empty();
    size_t Size() const { return _enemies.size(); }

private:
    void DropLeavers(EnemyGrid& grid, const Sphere& area);
    void AdmitNewcomers();
    void Prune();

    std::vector<engine::Ref<Enemy>> _enemies;
    std::vector<engine::Ref<Enemy>> _entered, _left;
    std::vector<EnemyGrid::Found> _found;
    std::vector<uint64_t> _keys;  // sorted packed handles
};

}  // namespace TD
