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
        f.Field("EnemyPrefab", &Wave::EnemyPrefab);
        f.Field("Count", &Wave::Count);
        f.Field("SpawnRate", &Wave::SpawnRate);
        f.Field("SpawnRateVariation", &Wave::SpawnRateVariation);
    }
};

}  // namespace TD
