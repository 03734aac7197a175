#pragma once

#include <cstdint>

#include "engine/content/template_ref.h"
#include "engine/core/type_registry.h"

namespace TD {

// One wave of an arena: Count copies of one enemy, released about SpawnRate seconds apart.
struct Wave {
    engine::TemplateRef EnemyPrefab;
    int32_t Count = 0;
    float SpawnRate = 1.0f;
    float SpawnRateVariation = 0.0f;

    static void Describe(engine::Fields<Wave>& f) {
        f("EnemyPrefab", &Wave::EnemyPrefab)("Count", &Wave::Count)("SpawnRate", &Wave::SpawnRate)(
            "SpawnRateVariation", &Wave::SpawnRateVariation);
    }
};

}  // namespace TD
