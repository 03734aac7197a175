/*
 * Credits a loot's full amount at once where the gem kind is known, then shows it as pickables
 * flying one by one. Spawn hands the kind from PayUpFront through SpawnCoroutine to ThrowGem,
 * where null means that each gem still has to be paid.
 */
#include "game/world/loot_spawner.h"

#include "engine/core/transform.h"
#include "game/economy/resource_mgr.h"
#include "game/player/pickable.h"
#include "game/rules/world_gems.h"
#include "game/shared/resource.h"

Resource* LootSpawner::PayUpFront(int32_t amount) {
    Resource* gems = ResourceMgr::Get(WorldGems::RESOURCE);
    if (gems) WorldGems::Grant(*gems, amount);
    return gems;
}

Pickable* LootSpawner::ThrowGem(Resource* paid, const glm::vec3& from) {
    Pickable* gem = Pickable::Spawn(ITEM_TEMPLATE);
    if (!gem) {
        if (paid) paid->Land(1);  // paid all the same
        return nullptr;
    }
    // Granted only without an up-front payment, or the gem would count twice; the kind then comes
    // from the pickable itself.
    if (!paid && gem->Resource) WorldGems::Grant(*gem->Resource, 1);
    gem->AnimateToPlayer(from, 1, Pickable::Gain::AlreadySent);
    return gem;
}

void LootSpawner::Spawn(int32_t amount, glm::vec3 movement) {
    // Paid in full now, inside the caller's write of what earned it; the flying gems only show it.
    Resource* gems = PayUpFront(amount);
    StartRoutine(SpawnCoroutine(gems, amount, movement));
}

engine::Routine LootSpawner::SpawnCoroutine(Resource* gems, int32_t amount, glm::vec3 movement) {
    co_await engine::WaitForSeconds{START_DELAY};
    // An amount of zero or less throws nothing.
    for (int32_t i = 0; i < amount; ++i) {
        co_await engine::WaitForSeconds{ITEM_INTERVAL};
        if (Pickable* gem = ThrowGem(gems, transform().Position() + movement)) gem->MoveSpeed = ITEM_SPEED;
    }
}
