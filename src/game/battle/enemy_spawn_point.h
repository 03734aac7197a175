#pragma once

#include "engine/core/behaviour.h"
#include "engine/core/ref.h"
#include "engine/core/type_registry.h"

namespace TD {

class Waypoint;

// Where an enemy waits before its release, and the first point it walks to.
class EnemySpawnPoint final : public engine::Behaviour {
public:
    engine::Ref<Waypoint> FirstWaypoint;

    static void Describe(engine::Fields<EnemySpawnPoint>& f);
};

}  // namespace TD
