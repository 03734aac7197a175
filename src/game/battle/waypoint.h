#pragma once

#include "engine/core/behaviour.h"
#include "engine/core/ref.h"
#include "engine/core/type_registry.h"

namespace TD {

// One point of a road; a road is a chain of them.
class Waypoint final : public engine::Behaviour {
public:
    // Passing this point makes an enemy attackable.
    bool FirstWaypoint = false;
    engine::Ref<Waypoint> NextWaypoint;

    static void Describe(engine::Fields<Waypoint>& f);

    bool LastWaypoint() const { return !NextWaypoint; }
};

}  // namespace TD
