#include "game/economy/resource_spawn_point.h"

#include "game/economy/economy_events.h"

void ResourceSpawnPoint::Describe(engine::Fields<ResourceSpawnPoint>&) {}

void ResourceSpawnPoint::OnEnable() {
    StartRoutine(EnableSlots());
}

engine::Routine ResourceSpawnPoint::EnableSlots() {
    // Lets the manager finish its own creation when both wake in the same frame.
    co_await engine::WaitForSeconds{REGISTER_DELAY};
    EconomyEvents::SpawnPointReady.Raise(*this);
}
