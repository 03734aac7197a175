#pragma once

#include "engine/core/event.h"

class Damagable;
class ResourceSpawnPoint;

// The class-wide events of the economy. MarketUI keeps their names as its own.
class EconomyEvents {
public:
    // Raised by the market after each sale of wood.
    static engine::Event<> WoodSoldEvent;
    // A harvestable resource was cut down; the resource manager frees its spawn slot.
    static engine::Event<Damagable&> ResourceDestroyed;
    // A spawn point is ready for the resource manager to keep a resource standing on it.
    static engine::Event<ResourceSpawnPoint&> SpawnPointReady;
};
