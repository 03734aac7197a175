#pragma once

#include <cstdint>

#include <glm/vec3.hpp>

#include "engine/core/routine.h"
#include "engine/core/type_registry.h"

// Throws gems to the player one after another, from a point offset from this object.
class LootSpawner final : public engine::Behaviour {
public:
    static constexpr const char* ITEM_TEMPLATE = "PickableGem";
    static constexpr float START_DELAY = 0.5f;
    static constexpr float ITEM_INTERVAL = 0.01f;
    static constexpr float ITEM_SPEED = 16.0f;

    static void Describe(engine::Fields<LootSpawner>&) {}

    void Spawn(int32_t amount, glm::vec3 movement);
    engine::Routine SpawnCoroutine(int32_t amount, glm::vec3 movement);
};
