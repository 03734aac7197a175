#include "game/battle/enemies_in_range.h"

#include <algorithm>

#include "game/battle/enemy.h"

namespace TD {

// Handles are compared, not enemies: a range holds a few, the crowd outside it is large.
void EnemiesInRange::DropLeavers(EnemyGrid& grid, const Sphere& area) {
    _left.clear();
    grid.Query(area, _found);
    _keys.clear();
    for (const EnemyGrid::Found& f : _found) _keys.push_back(f.handle.Packed());
    std::sort(_keys.begin(), _keys.end());
    std::erase_if(_enemies, [&](const engine::Ref<Enemy>& ref) {
        if (std::binary_search(_keys.begin(), _keys.end(), ref.GetHandle().Packed())) return false;
        _left.push_back(ref);
        return true;
    });
}

void EnemiesInRange::AdmitNewcomers() {
    _entered.clear();
    // Everyone still listed was found: equal counts mean nobody new.
    if (_enemies.size() == _found.size()) return;
    _keys.clear();
    for (const auto& ref : _enemies) _keys.push_back(ref.GetHandle().Packed());
    std::sort(_keys.begin(), _keys.end());
    for (const EnemyGrid::Found& f : _found) {
        if (std::binary_search(_keys.begin(), _keys.end(), f.handle.Packed())) continue;
        _enemies.emplace_back(f.enemy);
        _entered.emplace_back(f.enemy);
    }
}

bool EnemiesInRange::Remove(const Enemy& enemy) {
    // By handle: a death is told to every tower, and most ranges do not hold the enemy.
    const engine::Handle handle = enemy.GetHandle();
    auto it = std::find_if(_enemies.begin(), _enemies.end(),
                           [&](const engine::Ref<Enemy>& e) { return e.GetHandle() == handle; });
    if (it == _enemies.end()) return false;
    _enemies.erase(it);
    return true;
}

Enemy* EnemiesInRange::Target() const {
    for (const auto& ref : _enemies)
        if (Enemy* e = ref.Get(); e && e->IsAttackable && !e->IsDead()) return e;
    return nullptr;
}

bool EnemiesInRange::Empty() {
    Prune();
    return _enemies.empty();
}

void EnemiesInRange::Prune() {
    std::erase_if(_enemies, [](const engine::Ref<Enemy>& e) { return !e; });
}

}  // namespace TD
