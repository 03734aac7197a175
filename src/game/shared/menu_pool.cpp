/*
 * Gives the menu pool its rules and both hooks. Templates cannot choose deactivation here, so the
 * flag is set for each copy and PutAway switches it off.
 */
#include "game/shared/menu_pool.h"

MenuPool::MenuPool()
    : SingletonPool(Rules{
          .targetDir = TARGET_DIR, .registersEveryTemplate = true, .templateChoosesDeactivation = false}) {}

void MenuPool::PutAway(engine::GameObject& gob, const PoolObject& copy) {
    gob.transform().SetParent(&transform(), true);
    if (copy.deactivation) gob.SetActive(false);
}

void MenuPool::TakeOut(engine::GameObject& gob, const PoolObject&) {
    gob.SetActive(true);
    gob.transform().SetParent(nullptr, true);
}
