#include "game/battle/waypoint.h"

namespace TD {

void Waypoint::Describe(engine::Fields<Waypoint>& f) {
    f("FirstWaypoint", &Waypoint::FirstWaypoint)("NextWaypoint", &Waypoint::NextWaypoint);
}

}  // namespace TD
