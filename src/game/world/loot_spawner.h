#pragma once

#include <cstdint>

#include <glm/vec3.hpp>

#include "engine/core/routine.h"
#include "engine/core/type_registry.h"

class Pickable;
class Resource;

// Pays gems at once (sent and counted in one write) and throws them to the player one after
// another, from a point offset from this object.
class LootSpawner final : public engine::Behaviour {
public:
    static constexpr const char* ITEM_TEMPLATE = "PickableGem";
    static constexpr float START_DELAY = 0.5f;
    static constexpr float ITEM_INTERVAL = 0.01f;
    static constexpr float ITEM_SPEED = 16.0f;

    static void Describe(engine::Fields<LootSpawner>&) {}

    void Spawn(int32_t amount, glm::vec3 movement);
    engine::Routine SpawnCoroutine(Resource* gems, int32_t amount, glm::vec3 movement);

    // Pays amount gems now (sent and counted in one write) from the catalogue's gem kind and
    // returns it; nullptr without a catalogue, and then each gem is paid as ThrowGem throws it.
    static Resource* PayUpFront(int32_t amount);
    // One gem of a loot towards the player from `from`; `paid` is what PayUpFront returned.
    static Pickable* ThrowGem(Resource* paid, const glm::vec3& from);
};
