/*
 * Keeps the list in order of entering, so the earliest enemy still fit to be hit is the target.
 */
#include "game/battle/enemies_in_range.h"

#include <algorithm>

#include "game/battle/enemy.h"

namespace TD {

bool EnemiesInRange::Remove(const Enemy& enemy) {
    // By handle: a death is told to every tower, and most ranges do not hold the enemy.
    const engine::Handle handle = enemy.GetHandle();
    auto it = std::find_if(_enemies.begin(), _enemies.end(),
                           [&](const EnemyGrid::Listed& l) { return l.enemy.GetHandle() == handle; });
    if (it == _enemies.end()) return false;
    // erase closes the gap without reordering the others, which Target relies on.
    _enemies.erase(it);
    return true;
}

Enemy* EnemiesInRange::Target() const {
    for (const EnemyGrid::Listed& l : _enemies)
        if (Enemy* e = l.enemy.Get(); e && e->IsAttackable && !e->IsDead()) return e;
    return nullptr;
}

bool EnemiesInRange::Empty() {
    // Destroyed enemies are dropped before the answer. One that cannot be attacked yet still
    // counts, so Empty can be false while Target gives nullptr.
    Prune();
    return _enemies.empty();
}

void EnemiesInRange::Clear() {
    _enemies.clear();
    _entered.clear();
    _left.clear();
}

void EnemiesInRange::Reserve() {
    _enemies.reserve(ROOM);
    _entered.reserve(ROOM);
    _left.reserve(ROOM);
}

void EnemiesInRange::Prune() {
    std::erase_if(_enemies, [](const EnemyGrid::Listed& l) { return !l.enemy; });
}

}  // namespace TD
