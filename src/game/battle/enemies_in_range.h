#pragma once

#include <vector>

#include "engine/core/ref.h"

namespace TD {

class Enemy;

// The enemies inside a tower's range, in order of entering; a destroyed one reads as gone.
class EnemiesInRange {
public:
    // False when it was listed already.
    bool Add(Enemy& enemy);
    // False when it was not listed.
    bool Remove(const Enemy& enemy);
    // The first attackable enemy, or nullptr.
    Enemy* Target() const;
    bool Empty();
    size_t Size() const { return _enemies.size(); }

private:
    void Prune();
    std::vector<engine::Ref<Enemy>> _enemies;
};

}  // namespace TD
