#pragma once

#include <cstdint>

#include "engine/content/template_ref.h"
#include "engine/core/type_registry.h"

namespace TD {

// One wave of an arena: Count copies of one enemy, released about SpawnRate seconds apart.
struct Wave {
    static constexpr int32_t MAX_COUNT = 10'000;

    engine::TemplateRef EnemyPrefab;
    int32_t Count = 0;
    float SpawnRate = 1.0f;
    float SpawnRateVariation = 0.0f;

    static void Describe(engine::Fields<Wave>& f) {
        f.Field("EnemyPrefab", &Wave::EnemyPrefab);
        // A wave of none would never end.
        f.Field("Count", &Wave::Count, engine::Range{1, MAX_COUNT});
        f.Field("SpawnRate", &Wave::SpawnRate);
        f.Field("SpawnRateVariation", &Wave::SpawnRateVariation);
    }
};

}  // namespace TD
