#include "game/battle/enemies_in_range.h"

#include <algorithm>

#include "game/battle/enemy.h"

namespace TD {

bool EnemiesInRange::Add(Enemy& enemy) {
    if (std::find(_enemies.begin(), _enemies.end(), &enemy) != _enemies.end()) return false;
    _enemies.emplace_back(&enemy);
    return true;
}

bool EnemiesInRange::Remove(const Enemy& enemy) {
    auto it = std::find_if(_enemies.begin(), _enemies.end(),
                           [&](const engine::Ref<Enemy>& e) { return e.Get() == &enemy; });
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
