/*
 * Decides for each copy how it idles. PutAway and TakeOut must test the same flag, or a
 * deactivated copy would come back still inactive.
 */
#include "game/shared/game_pool.h"

namespace {
// Far outside anything the cameras show.
constexpr glm::vec3 kParking{10000.0f, 10000.0f, 0.0f};
}  // namespace

GamePool::GamePool()
    : SingletonPool(Rules{
          .targetDir = TARGET_DIR, .registersEveryTemplate = false, .templateChoosesDeactivation = true}) {}

void GamePool::PutAway(engine::GameObject& gob, const PoolObject& copy) {
    if (copy.deactivation)
        gob.SetActive(false);
    else
        gob.transform().SetPosition(kParking);
}

void GamePool::TakeOut(engine::GameObject& gob, const PoolObject& copy) {
    // A parked copy is already active; its position is not restored here.
    if (copy.deactivation) gob.SetActive(true);
}
