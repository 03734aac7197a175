/*
 * Defines the three static events through which economy classes notify each other.
 */
#include "game/economy/economy_events.h"

engine::Event<> EconomyEvents::WoodSoldEvent;
engine::Event<Damagable&> EconomyEvents::ResourceDestroyed;
engine::Event<ResourceSpawnPoint&> EconomyEvents::SpawnPointReady;
