#include "game/world/loot_spawner.h"

#include "engine/core/transform.h"
#include "game/player/pickable.h"

void LootSpawner::Spawn(int32_t amount, glm::vec3 movement) {
    StartRoutine(SpawnCoroutine(amount, movement));
}

engine::Routine LootSpawner::SpawnCoroutine(int32_t amount, glm::vec3 movement) {
    co_await engine::WaitForSeconds{START_DELAY};
    for (int32_t i = 0; i < amount; ++i) {
        co_await engine::WaitForSeconds{ITEM_INTERVAL};
        Pickable* gem = Pickable::Spawn(ITEM_TEMPLATE);
        if (!gem) continue;
        gem->MoveSpeed = ITEM_SPEED;
        gem->PaidByBattle = true;
        gem->AnimateToPlayer(transform().Position() + movement, 1);
    }
}
